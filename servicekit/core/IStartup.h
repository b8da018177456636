#pragma once

namespace vornex {

// A service with work to do once every service exists: the container calls it on its first frame.
class IStartup {
  public:
    virtual ~IStartup() = default;
    virtual void Startup() = 0;
};

}  // namespace vornex
