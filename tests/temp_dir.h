// A fresh folder for one test's files, removed with everything in it.
#pragma once

#include <filesystem>
#include <random>
#include <set>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

class TempDir {
public:
    // A name no other folder has: create_directory makes it only if it is new.
    TempDir()
    {
        std::random_device random;
        for (int tries = 0; tries < 100; ++tries) {
            path_ = std::filesystem::path(::testing::TempDir()) / ("bgi-test-" + std::to_string(random()));
            if (std::filesystem::create_directory(path_))
                return;
        }
        throw std::runtime_error("no new folder in " + ::testing::TempDir());
    }
    ~TempDir() { std::filesystem::remove_all(path_); }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }
    const std::filesystem::path& path() const { return path_; }
    // The names in the folder, hidden ones too.
    std::set<std::string> names() const
    {
        std::set<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(path_))
            out.insert(e.path().filename().string());
        return out;
    }

private:
    std::filesystem::path path_;
};
