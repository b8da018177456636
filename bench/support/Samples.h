#pragma once

#include <vector>

// Summaries of repeated measurements. On a shared machine the least of several runs is the one least
// disturbed by others, the median the typical one; the tables show both.
class Samples {
  public:
    Samples() = delete;

    static double Min(const std::vector<double>& samples);
    static double Median(std::vector<double> samples);
};
