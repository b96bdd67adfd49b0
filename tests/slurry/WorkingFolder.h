/*
 * Moves the process into a fresh, empty temporary folder for the object's lifetime, then returns
 * to the previous working directory and deletes the folder with everything in it.
 */
#pragma once

#include <filesystem>
#include <string>
#include <unistd.h>

// Runs a test inside an empty folder of its own, for files written to the working directory.
class WorkingFolder {
public:
    WorkingFolder() : previous_(std::filesystem::current_path()) {
        // The process id and this counter together keep folder names distinct between objects of
        // one run and between runs at the same time.
        static int counter = 0;
        folder_ = std::filesystem::temp_directory_path() /
                  ("velmora-slurry-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(folder_);
        std::filesystem::current_path(folder_);
    }
    ~WorkingFolder() {
        std::filesystem::current_path(previous_);
        std::error_code ignored;
        // Owner permissions are added back first so that a test that locked the folder does not
        // block its removal; failures go to ignored instead of throwing.
        std::filesystem::permissions(folder_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(folder_, ignored);
    }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

    const std::filesystem::path& path() const { return folder_; }

private:
    std::filesystem::path previous_;
    std::filesystem::path folder_;
};
