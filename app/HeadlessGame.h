#pragma once

// The game without a window, on the virtual clock:
//   checkpoint --headless [--data-dir DIR] [--seed N] [--script FILE|-] [--frames N]
// With a script it plays the script and exits with the driver's code; without one it runs the game
// for a number of frames (the headless demo).
//   checkpoint --headless --autoplay [--accuracy P] [--stages A-B] ...
// hands the run to the bot instead (see Autoplay.h).
int RunHeadlessGame(int argc, char** argv);
