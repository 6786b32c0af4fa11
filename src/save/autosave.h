// The automatic save: the game as it stands at the end of every month, in
// the save record's layout, under a name of its own in the player's data
// directory (where an installed game keeps its ten numbered saves too), and
// `--resume`, which goes on with it.
#pragma once

#include <string>

#include "platform/host.h"
#include "save/save_files.h"

constexpr const char* autosaveFileName = "AUTOSAVE.TVK";

// At the continue menu of the last player of a month: writes the game as it
// stands when the file does not hold exactly that already. A failure leaves
// the file as it was and is said once on the terminal; the game goes on.
void writeAutosave();

// How the automatic save reaches the disk. A game that a person plays has it
// flushed every month, so that a power loss cannot take the game. A headless
// game is played by its script (a file, or a pipe from a program: a test,
// the bot, a recording replayed), which gives the same game when it runs
// again, and the rename keeps the file whole when the program is killed: its
// saves are left to the system's own writing back, which spares a long game
// two waits for the disk a month. Headless input typed at a terminal is a
// person's and is flushed.
SaveFlush autosaveFlush(const HostOptions& options, bool inputIsTerminal);

// --resume, before the window opens: takes the record the game goes on from,
// the input script's own (a recording of a resumed game) or else the
// automatic save. A missing or damaged automatic save ends the program with
// one line and exit code 1, a damaged record of the script with exit code 2.
// Without --resume nothing is read.
void prepareResume(const std::string& executablePath);
// In place of the question for a new game: the prepared record becomes the
// game, which goes on at the start of the month after it, as a loaded one.
// The program builds its name tables next, as after any loaded game.
void resumeGame();

// A game is being played from its set-up, loading or resuming until it is
// over; only then does the end of the program say what the automatic save
// holds.
void setGameRunning(bool running);
// The one line for the terminal at the end: which month the automatic save
// holds of this game and the command that goes on with it; empty while no
// game is running.
std::string autosaveEndNotice();
