/*
 * Reduces a list of measurements to one figure, with 0 standing for an empty list.
 */
#include "bench/support/Samples.h"

#include <algorithm>

double Samples::Min(const std::vector<double>& samples) {
    return samples.empty() ? 0.0 : *std::min_element(samples.begin(), samples.end());
}

// Sorts its own copy; 4, 1, 3, 2 gives (2 + 3) / 2 = 2.5.
double Samples::Median(std::vector<double> samples) {
    if (samples.empty()) return 0.0;
    std::sort(samples.begin(), samples.end());
    const size_t n = samples.size();
    return n % 2 ? samples[n / 2] : (samples[n / 2 - 1] + samples[n / 2]) / 2;
}
