#pragma once

#include "app/RunOptions.h"

// What the sinks have kept and not yet sent on, for a person to read:
//   checkpoint --events [--data-dir DIR]
// One line of JSON per event, oldest first: {"time", "sink", "name", "parameters"}. A data folder
// without a store lists nothing; events dropped to keep the store within its bound are counted on
// standard error.
int RunEventsListing(const RunOptions& options);
