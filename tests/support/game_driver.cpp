/*
 * Starts the game in a child process joined by two pipes and plays it from its own trace.
 * driveGame gathers the drawn texts into a Screen until a "wait" line comes, sends one token, then
 * empties the Screen for the next wait. The answer callback is asked only when no token is queued,
 * so a burst of keys is sent whole over several waits before the screen is judged again.
 * StaffHiring can serve inside such a callback and carries its counts from one screen to the next,
 * while newGameTokens builds a list fit for the opening.
 */
#include "game_driver.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

// The whole text must match, blanks included: "Wieviel Lagerarbeiter? " is found only with its
// trailing space.
bool Screen::shows(const std::string& text) const {
  for (const std::string& t : textsSinceWait)
    if (t == text) return true;
  return false;
}

bool Screen::showsStart(const std::string& start) const {
  for (const std::string& t : textsSinceWait)
    if (t.starts_with(start)) return true;
  return false;
}

namespace {

std::string quotedTextOf(const std::string& line) {
  const size_t first = line.find('"');
  // Guards the unsigned subtraction below, which would wrap on a line ending at its first quote.
  // The last character is taken to be the closing quote: with the first quote at 19 in a line of
  // 23 characters, two are kept.
  if (first == std::string::npos || line.size() < first + 2) return {};
  return line.substr(first + 1, line.size() - first - 2);
}

}  // namespace

namespace {

// The N of a line "prefix N suffix" ("keine" is 0); -1 when there is none.
int countIn(const Screen& screen, const std::string& prefix, const std::string& suffix) {
  for (const std::string& t : screen.textsSinceWait) {
    if (!t.starts_with(prefix) || !t.ends_with(suffix)) continue;
    const std::string word = t.substr(prefix.size(), t.size() - prefix.size() - suffix.size());
    if (word == "keine") return 0;
    // The empty check is needed because find_first_not_of also gives npos for an empty word, and
    // stoi would throw on it. A text that fails here does not end the search.
    if (!word.empty() && word.find_first_not_of("0123456789") == std::string::npos)
      return std::stoi(word);
  }
  return -1;
}

void press(std::deque<std::string>& queue, const std::string& key, int times) {
  for (int i = 0; i < times; ++i) queue.push_back(key);
}

}  // namespace

bool StaffHiring::answer(const Screen& screen, std::deque<std::string>& queue) {
  // A count of -1 leaves the old value alone, since the demand may have been shown several waits
  // before the menu that needs it.
  if (const int n = countIn(screen, "Sie benötigen ", " Lagerarbeiter"); n >= 0) workers = n;
  if (const int n = countIn(screen, "und ", " Erntehelfer"); n >= 0) helpers = n;
  if (screen.shows("Wieviel Lagerarbeiter? ")) {
    press(queue, "UP", workers);
    queue.push_back("ENTER");
    // Zero marks this group as done, which steers the menu branches below to the helpers, or past
    // both.
    workers = 0;
  } else if (screen.shows("Wieviel Erntehelfer? ")) {
    press(queue, "UP", helpers);
    queue.push_back("ENTER");
    helpers = 0;
  } else if (screen.shows("Wen möchten Sie Einstellen?")) {
    if (workers == 0) queue.push_back("DOWN");
    queue.push_back("ENTER");
  } else if (screen.shows("Arbeiter einstellen")) {
    if (workers == 0 && helpers == 0) press(queue, "DOWN", 2);
    queue.push_back("ENTER");
  } else {
    return false;
  }
  return true;
}

DrivenGame driveGame(const std::string& options, const std::vector<std::string>& opening,
                     const Answer& answer, int waitLimit) {
  // The process id keeps test processes running side by side from sharing one error file.
  const fs::path errors =
      fs::temp_directory_path() / ("talvek-driver-" + std::to_string(::getpid()) + ".err");
  int toGame[2], fromGame[2];
  DrivenGame result;
  if (::pipe(toGame) != 0 || ::pipe(fromGame) != 0) return result;
  const std::string command = std::string(TALVEK_BINARY) + " --headless --game-dir " +
                              TALVEK_BUILD_DIR + "/TALVEK --input - --trace - " + options + " 2> " +
                              errors.string();
  // Each side closes the pipe ends it does not use; if the parent kept fromGame[1] open, fgets
  // would never see the end of the game's output.
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(toGame[0], 0);
    ::dup2(fromGame[1], 1);
    ::close(toGame[1]);
    ::close(fromGame[0]);
    ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(toGame[0]);
  ::close(fromGame[1]);
  // Writing to a game that has ended then returns -1 and leaves the loop, instead of killing the
  // test process.
  std::signal(SIGPIPE, SIG_IGN);
  std::FILE* in = ::fdopen(fromGame[0], "r");
  std::deque<std::string> queue(opening.begin(), opening.end());
  Screen screen;
  int waits = 0;
  char buffer[4096];
  std::string line;
  while (std::fgets(buffer, sizeof buffer, in)) {
    line += buffer;
    // A trace line longer than the buffer arrives in pieces and is joined until its newline comes.
    if (line.empty() || line.back() != '\n') continue;
    line.pop_back();
    result.trace += line + "\n";
    if (line.starts_with("text ")) {
      screen.textsSinceWait.push_back(quotedTextOf(line));
    } else if (line == "wait") {
      // With a limit of 2 the third wait stops the run, before any token is sent for it.
      if (++waits > waitLimit) {
        result.stoppedByLimit = true;
        ::kill(child, SIGKILL);
        break;
      }
      if (queue.empty()) answer(screen, queue);
      const std::string token = queue.empty() ? "ENTER" : queue.front();
      if (!queue.empty()) queue.pop_front();
      result.sent.push_back(token);
      const std::string sent = token + "\n";
      if (::write(toGame[1], sent.data(), sent.size()) < 0) break;
      screen.textsSinceWait.clear();
    }
    line.clear();
  }
  // Both ends are closed before waitpid, so a game still reading gets end of file and one still
  // writing cannot block on a full pipe.
  std::fclose(in);
  ::close(toGame[1]);
  int status = 0;
  ::waitpid(child, &status, 0);
  // An end by signal, as after the wait limit, gives -1.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream err(errors);
  std::ostringstream text;
  text << err.rdbuf();
  result.errors = text.str();
  fs::remove(errors);
  return result;
}

std::vector<std::string> newGameTokens(
    const std::vector<std::pair<std::string, std::string>>& players,
    const std::vector<int>& regions) {
  std::vector<std::string> tokens = {"F10", "ENTER", "ENTER", "ENTER", "ENTER"};
  // The count menu starts at one player, so three players take two DOWNs.
  for (size_t i = 1; i < players.size(); ++i) tokens.push_back("DOWN");
  tokens.push_back("ENTER");
  auto type = [&tokens](const std::string& word) {
    // Each character is a quoted token of its own, because one token is sent per wait.
    for (const char c : word) tokens.push_back(std::string("\"") + c + "\"");
    tokens.push_back("ENTER");
  };
  for (const auto& [salutation, name] : players) {
    type(salutation);
    type(name);
  }
  tokens.push_back("ENTER");  // "Alle Angaben korrekt?": Ja
  for (const int r : regions) {
    for (int i = 0; i < r; ++i) tokens.push_back("DOWN");
    tokens.push_back("ENTER");
  }
  tokens.push_back("ENTER");  // "Korrekt ?": Ja
  return tokens;
}
