// Recording the input of a game (--record FILE): every token the game is
// given, keys, text, mouse motion and clicks, is written as a line of an
// input script, so that --input FILE plays the same game again.
//
// While recording, the host's input is given to the game the way a script's
// is: one token per input wait, nothing outside a wait. Input typed ahead is
// kept for the next wait instead of being thrown away, and so the recorded
// file replays exactly whenever and however fast it was typed.
#pragma once

#include <cstdio>
#include <string>

#include "platform/input_script.h"

// Starts writing to file, named `name` in messages. optionsLine (without
// its newline) becomes the first line, "# options: --seed N".
void startRecording(std::FILE* file, const std::string& name, const std::string& optionsLine);
// Stops recording and closes the file (tests).
void stopRecording();
bool recordingInput();
// Writes one token as a line; a failed write ends the program with exit
// code 1 and a message.
void recordToken(const ScriptToken& token);
// A comment line ("# " + text).
void recordNote(const std::string& text);

// The token as an input script writes it: ENTER, UP, "a", KEY 7, EXT 99,
// MOUSE dx dy, CLICK, POINT x y, WHEEL n. Codes that a text cannot hold (controls, the quote)
// are written as KEY n, each in its turn.
std::string scriptTextOf(const ScriptToken& token);
