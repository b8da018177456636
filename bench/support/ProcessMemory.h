#pragma once

#include <cstdint>

// This process's resident memory as the kernel counts it, in bytes: now, and the high-water mark
// since the process started.
class ProcessMemory {
  public:
    ProcessMemory() = delete;

    static uint64_t ResidentBytes();
    static uint64_t PeakResidentBytes();
};
