#pragma once

#include "surface/ZygoText.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>

// A folder of its own in the temporary folder, removed with everything in it.
class ProjectFolder {
public:
    ProjectFolder() {
        static int counter = 0;
        path = std::filesystem::temp_directory_path() /
               ("velmora-project-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(path);
    }
    ~ProjectFolder() { std::filesystem::remove_all(path); }
    ProjectFolder(const ProjectFolder&) = delete;
    ProjectFolder& operator=(const ProjectFolder&) = delete;

    std::wstring write(const std::string& name, const std::string& text) const {
        std::ofstream(path / name, std::ios::binary) << text;
        return (path / name).wstring();
    }

    // A map of columns x rows pixels of 1 mm from pixel (0, 0); height(column, row) in the
    // map's own pixels, NaN for "No Data".
    std::wstring writeMap(const std::string& name, int columns, int rows,
                          const std::function<double(int, int)>& height) const {
        std::string data;
        char line[96];
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                const double h = height(column, row);
                if (std::isnan(h)) {
                    std::snprintf(line, sizeof line, "%d %d No Data\n", column, row);
                } else {
                    std::snprintf(line, sizeof line, "%d %d %.13f\n", column, row, h);
                }
                data += line;
            }
        }
        return write(name, zygoMap("0 0 " + std::to_string(columns) + " " + std::to_string(rows),
                                   data, "0.001"));
    }

    std::filesystem::path path;
};
