#pragma once

#include <optional>

#include "app/RunOptions.h"

// The game on the desktop backend.
//   checkpoint [--size WxH] [--safe-area TOP,BOTTOM] [--fullscreen] [--no-vsync] [--frames N] ...
//       a 540x960 window (resizable; a portrait window of any shape is filled, a landscape one shows
//       the portrait game centred; F11 full screen, Escape is back)
//       --startup-report: prints "first-frame" and "menu" as they happen and quits at the menu
//   checkpoint --screenshot FILE.png [--bot UNTIL] [--script FILE] [--frames N] [--data-dir DIR] [--seed N]
//       no window: SDL's offscreen driver and the virtual clock; the demo bot plays until UNTIL (a
//       screen state such as RESULT, or BOARD: a patient waiting for a verdict, SICK: a sick one,
//       FAKE: one with a fake card, BRIBE: a bribe on offer), the headless driver's script runs, then
//       N more frames (1 after a bot or script, 60 without) of which the last is drawn and written
//   checkpoint --frame-times [--data-dir DIR] [--seed N]
//       the cost of drawing a stage: offscreen at 540x960 (or --size), the demo bot plays the first stage
//       from its first frame to the result screen with every frame drawn and timed; prints one line of JSON
//       with the frame count, median, 99th percentile and slowest frame (milliseconds), the process's peak
//       resident memory (ru_maxrss, KiB) and the GL renderer
// The window answers nothing when no display or GL context can be had, so the caller can fall back.
std::optional<int> RunWindowedGame(const RunOptions& options);
int RunScreenshot(const RunOptions& options);
int RunFrameTimes(const RunOptions& options);
