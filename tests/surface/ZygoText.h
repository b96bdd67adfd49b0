#pragma once

#include <string>

// The text of a small Zygo XYZ map: the header with the given line 4 and camera resolution
// (the seventh field of line 8), then the data lines as given and the closing "#".
inline std::string zygoHeader(const std::string& line4, const std::string& resolution) {
    return "Zygo XYZ Data File - Format 1\n"
           "1 8 1 3 \"Wed Jul 20 14:38:13 2005     \"\n"
           "305 40 655 899 1 255\n" +
           line4 + "\n\"\"\n\"\"\n\"\"\n0 0.5 6.328e-007 0 1 0 " + resolution +
           " 1228391286\n"
           "1000 1000 4 0 651447 0 \"Lg Aperture\"\n"
           "0 0 1 801 3 0 0.1 71.1409 17 50\n"
           "1 128 20 1 0 0 0 0 0\n"
           "0 \"   \"\n"
           "1.457 0.056\n"
           "#\n";
}

inline std::string zygoMap(const std::string& line4, const std::string& data,
                           const std::string& resolution = "0.0000630") {
    return zygoHeader(line4, resolution) + data + "#\n";
}
