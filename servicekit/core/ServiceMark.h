#pragma once

namespace vornex {

// The three marks a service class can carry, for asking a registration which it has.
enum class ServiceMark { Inject, Startup, Configuration };

}  // namespace vornex
