// Plays the game binary headless as a person would: it reads the trace as the
// game writes it and answers every wait for input with one script token.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

struct DrivenGame {
  int exitCode = -1;
  std::string trace;
  std::string errors;
  bool stoppedByLimit = false;    // the wait limit was reached; the game was stopped
  std::vector<std::string> sent;  // the token sent at each wait, in order
};

// What the player sees: the text lines drawn since the last wait, and the
// tokens still queued. The answer appends tokens to `queue`; one is sent per
// wait, the first one now. An empty queue after the answer sends ENTER.
struct Screen {
  std::vector<std::string> textsSinceWait;  // the quoted texts, without quotes
  bool shows(const std::string& text) const;
  bool showsStart(const std::string& start) const;
};
using Answer = std::function<void(const Screen&, std::deque<std::string>& queue)>;

// Hires the staff the house asks for at the job centre: reads "Sie
// benötigen N Lagerarbeiter" / "und M Erntehelfer" and answers the job
// centre's menus. True when it answered the screen.
struct StaffHiring {
  int workers = 0;
  int helpers = 0;
  bool answer(const Screen& screen, std::deque<std::string>& queue);
};

// Runs build/talvek --headless --input - --trace - with the options; `opening`
// are the first tokens (one per wait), then `answer` decides.
DrivenGame driveGame(const std::string& options, const std::vector<std::string>& opening,
                     const Answer& answer, int waitLimit = 40000);

// The set-up tokens of a new game: player names as (salutation, name), and
// the region menu moves of each (0 = Rheinpfalz .. 3 = Franken).
std::vector<std::string> newGameTokens(
    const std::vector<std::pair<std::string, std::string>>& players,
    const std::vector<int>& regions);
