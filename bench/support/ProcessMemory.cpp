#include "bench/support/ProcessMemory.h"

#include <fstream>
#include <string>

namespace {

// A "Name:   1234 kB" line of /proc/self/status; 0 when the kernel does not report it.
uint64_t StatusKilobytes(const std::string& name) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(name + ":", 0) != 0) continue;
        return std::stoull(line.substr(name.size() + 1));
    }
    return 0;
}

}  // namespace

uint64_t ProcessMemory::ResidentBytes() {
    return StatusKilobytes("VmRSS") * 1024;
}

uint64_t ProcessMemory::PeakResidentBytes() {
    return StatusKilobytes("VmHWM") * 1024;
}
