#pragma once

#include <fstream>
#include <string>

// One figure of /proc/self/status in KiB ("VmRSS", "VmHWM"); 0 when it is not there.
inline long statusKiB(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word) {
        if (word == key + ":") {
            long kib = 0;
            status >> kib;
            return kib;
        }
    }
    return 0;
}

// Starts the high-water mark (VmHWM) again from the present resident set.
inline void resetPeakMemory() {
    std::ofstream("/proc/self/clear_refs") << "5";
}
