#pragma once

namespace vornex {

// The base of services that are plain objects rather than scene components, so the container can
// tell by a cast which interfaces one implements.
class PlainService {
  public:
    virtual ~PlainService() = default;
};

}  // namespace vornex
