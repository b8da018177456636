#pragma once

#include <optional>
#include <string>
#include <vector>

// The game on the desktop backend.
//   checkpoint [--fullscreen] [--no-vsync] [--frames N] [--data-dir DIR] [--seed N]
//       a 540x960 window (resizable, letterboxed to portrait; F11 full screen, Escape is back)
//       --startup-report: prints "first-frame" and "menu" as they happen and quits at the menu
//   checkpoint --screenshot FILE.png [--bot UNTIL] [--script FILE] [--frames N] [--data-dir DIR] [--seed N]
//       no window: SDL's offscreen driver and the virtual clock; the demo bot plays until UNTIL (a
//       screen state such as RESULT, or BOARD: a patient waiting for a verdict, SICK: a sick one,
//       FAKE: one with a fake card, BRIBE: a bribe on offer), the headless driver's script runs, then
//       N more frames (1 after a bot or script, 60 without) of which the last is drawn and written
//   checkpoint --frame-times [--data-dir DIR] [--seed N]
//       the cost of drawing a stage: offscreen at 540x960, the demo bot plays the first stage from
//       its first frame to the result screen with every frame drawn and timed; prints one line of
//       JSON with the frame count, median, 99th percentile and slowest frame (milliseconds), the
//       process's peak resident memory (ru_maxrss, KiB) and the GL renderer
// The window answers nothing when no display or GL context can be had, so the caller can fall back.
std::optional<int> RunWindowedGame(const std::vector<std::string>& args);
int RunScreenshot(const std::vector<std::string>& args);
int RunFrameTimes(const std::vector<std::string>& args);
