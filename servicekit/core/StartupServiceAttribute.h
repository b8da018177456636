#pragma once

namespace vornex {

// The mark of a service the container starts on its first frame (through IStartup). A class carries
// it as `static StartupServiceAttribute StartupService()`.
struct StartupServiceAttribute {};

}  // namespace vornex
