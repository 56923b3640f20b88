#pragma once
// Temp folders for tests: unique temp paths, a fresh data folder per test, and environment variables set for
// one test and put back afterwards.
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include <unistd.h>

#include "platform/io/DataFolder.h"

namespace io {

// Sets (or, with nullptr, unsets) an environment variable and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

inline std::filesystem::path UniqueTempPath(const std::string& what) {
    static std::atomic<int> counter{0};
    return std::filesystem::temp_directory_path() /
           ("quillora-" + what + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
}

// A unique temp path, removed with everything below it when this goes out of scope.
class TempDir {
public:
    explicit TempDir(const std::string& what) : path_(UniqueTempPath(what)) {}
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& relative) const { return path_ / relative; }

private:
    std::filesystem::path path_;
};

// A fresh data folder for one test, set with DataFolder::SetPath and removed afterwards. It is made inside a
// folder of its own under the temp folder, so a test can check that nothing was written beside it.
class TempDataFolder {
public:
    TempDataFolder() : outer_(UniqueTempPath("io-test")), path_(outer_ / "data") {
        DataFolder::SetPath(path_);
        DataFolder::Path();  // creates it
    }
    ~TempDataFolder() {
        DataFolder::SetPath({});
        std::error_code ignored;
        std::filesystem::remove_all(outer_, ignored);
    }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& relative) const { return path_ / relative; }

private:
    std::filesystem::path outer_;
    std::filesystem::path path_;
};

}  // namespace io
