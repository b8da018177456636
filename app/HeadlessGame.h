#pragma once

// The game without a window, on the virtual clock:
//   checkpoint --headless [--data-dir DIR] [--seed N] [--script FILE|-] [--frames N]
// With a script it plays the script and exits with the driver's code; without one it runs the game
// for a number of frames (the headless demo).
int RunHeadlessGame(int argc, char** argv);
