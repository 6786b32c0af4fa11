// The record file of --record: one token a line, flushed at once, so that
// the file is whole up to the last input even when the program fails.
#include "platform/input_record.h"

#include <cerrno>
#include <cstring>
#include <string_view>

#include "platform/cp437.h"
#include "platform/host.h"
#include "platform/platform_internal.h"

namespace {
std::FILE* recordFile = nullptr;
std::string recordName;

struct KeyName {
  std::string_view codes;
  const char* name;
};
using namespace std::string_view_literals;
constexpr KeyName keyNames[] = {
    {"\r", "ENTER"},      {"\x1b", "ESC"},      {"\b", "BKSP"},       {"\t", "TAB"},
    {"\0\x48"sv, "UP"},   {"\0\x50"sv, "DOWN"}, {"\0\x4b"sv, "LEFT"}, {"\0\x4d"sv, "RIGHT"},
    {"\0\x47"sv, "HOME"}, {"\0\x4f"sv, "END"},  {"\0\x52"sv, "INS"},  {"\0\x53"sv, "DEL"},
    {"\0\x3b"sv, "F1"},   {"\0\x3c"sv, "F2"},   {"\0\x3d"sv, "F3"},   {"\0\x3e"sv, "F4"},
    {"\0\x3f"sv, "F5"},   {"\0\x40"sv, "F6"},   {"\0\x41"sv, "F7"},   {"\0\x42"sv, "F8"},
    {"\0\x43"sv, "F9"},   {"\0\x44"sv, "F10"},
};

// A character a text token gives back unchanged.
bool quotable(uint8_t code) {
  if (code < 0x20 || code == '"') return false;
  const std::string utf8 = cp437ToUtf8(std::string(1, static_cast<char>(code)));
  size_t pos = 0;
  const long codePoint = nextCodePoint(utf8, pos);
  return pos == utf8.size() && codePoint >= 0 &&
         cp437FromCodePoint(static_cast<char32_t>(codePoint)) == code;
}

// One key: its name, "c", or KEY n.
std::string keyText(uint8_t code) {
  for (const KeyName& key : keyNames)
    if (key.codes.size() == 1 && static_cast<uint8_t>(key.codes[0]) == code) return key.name;
  if (quotable(code)) return "\"" + cp437ToUtf8(std::string(1, static_cast<char>(code))) + "\"";
  return "KEY " + std::to_string(code);
}

void writeLine(const std::string& line) {
  if (!recordFile) return;
  if (std::fputs((line + "\n").c_str(), recordFile) < 0 || std::fflush(recordFile) != 0) {
    std::fprintf(stderr, "talvek: cannot write %s: %s\n", recordName.c_str(), std::strerror(errno));
    std::fclose(recordFile);
    recordFile = nullptr;
    endProcess(1);
  }
}
}  // namespace

std::string scriptTextOf(const ScriptToken& token) {
  switch (token.kind) {
    case ScriptToken::Kind::keys:
      for (const KeyName& key : keyNames)
        if (key.codes == token.codes) return key.name;
      if (token.codes.size() == 2 && token.codes[0] == 0)
        return "EXT " + std::to_string(static_cast<uint8_t>(token.codes[1]));
      return token.codes.empty() ? std::string() : keyText(static_cast<uint8_t>(token.codes[0]));
    case ScriptToken::Kind::text: {
      // Runs of quotable characters as texts, the others as keys between
      // them: each gives one character per wait, as the text did.
      std::string out;
      std::string run;
      const auto endRun = [&] {
        if (run.empty()) return;
        out += (out.empty() ? "\"" : " \"") + cp437ToUtf8(run) + "\"";
        run.clear();
      };
      for (const char c : token.codes) {
        if (quotable(static_cast<uint8_t>(c))) {
          run += c;
        } else {
          endRun();
          out += (out.empty() ? "" : " ") + keyText(static_cast<uint8_t>(c));
        }
      }
      endRun();
      // An empty text still takes its wait.
      return out.empty() ? "\"\"" : out;
    }
    case ScriptToken::Kind::mouseMotion:
      return "MOUSE " + std::to_string(token.dx) + " " + std::to_string(token.dy);
    case ScriptToken::Kind::leftClick:
      return "CLICK";
    case ScriptToken::Kind::pointer:
      return "POINT " + std::to_string(token.dx) + " " + std::to_string(token.dy);
    case ScriptToken::Kind::wheel:
      return "WHEEL " + std::to_string(token.dy);
  }
  return {};
}

void startRecording(std::FILE* file, const std::string& name, const std::string& optionsLine) {
  recordFile = file;
  recordName = name;
  writeLine(optionsLine);
}

void stopRecording() {
  if (recordFile) std::fclose(recordFile);
  recordFile = nullptr;
}

bool recordingInput() { return recordFile != nullptr; }

void recordToken(const ScriptToken& token) { writeLine(scriptTextOf(token)); }

void recordNote(const std::string& text) { writeLine("# " + text); }
