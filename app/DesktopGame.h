#pragma once

#include <optional>
#include <string>
#include <vector>

// The game on the desktop backend.
//   checkpoint [--fullscreen] [--no-vsync] [--frames N] [--data-dir DIR] [--seed N]
//       a 540x960 window (resizable, letterboxed to portrait; F11 full screen, Escape is back)
//   checkpoint --screenshot FILE.png [--bot UNTIL] [--script FILE] [--frames N] [--data-dir DIR] [--seed N]
//       no window: SDL's offscreen driver and the virtual clock; the demo bot plays until UNTIL (a
//       screen state such as RESULT, or BOARD: a patient waiting for a verdict, SICK: a sick one,
//       FAKE: one with a fake card, BRIBE: a bribe on offer), the headless driver's script runs, then
//       N more frames (1 after a bot or script, 60 without) of which the last is drawn and written
// The window answers nothing when no display or GL context can be had, so the caller can fall back.
std::optional<int> RunWindowedGame(const std::vector<std::string>& args);
int RunScreenshot(const std::vector<std::string>& args);
