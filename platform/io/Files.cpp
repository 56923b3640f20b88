/*
 * Reads, writes, lists and deletes files, turning each failure into a log line and a plain return
 * value. The writing methods first create the parent folder. WriteAll and Append share a
 * stream-based helper, while WriteAtomically uses POSIX descriptors because it needs fsync. The
 * filesystem calls take an error_code so that they report errors instead of throwing them.
 */
#include "platform/io/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <ios>
#include <system_error>

#include "platform/engine/Log.h"

namespace io {
namespace fs = std::filesystem;
namespace {

void LogFailure(std::string_view what, const fs::path& path, std::string_view why) {
    engine::Log::Error("io: cannot ", what, " ", path.string(), ": ", why);
}

// A bare file name has no parent and refers to the current folder, so there is nothing to create.
bool CreateParent(const fs::path& path) {
    const fs::path parent = path.parent_path();
    return parent.empty() || Files::CreateDirectories(parent);
}

bool WriteStream(const fs::path& path, std::string_view bytes, std::ios::openmode mode, std::string_view what) {
    if (!CreateParent(path)) return false;
    std::ofstream out(path, std::ios::binary | mode);
    if (!out) {
        LogFailure(what, path, std::strerror(errno));
        return false;
    }
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffered bytes, so a full disk may show up only here; the stream is
    // therefore tested after close, not just after write.
    out.close();
    if (!out) {
        LogFailure(what, path, "write failed");
        return false;
    }
    return true;
}

// Writes every byte to `fd`, retrying on interruption and short writes.
bool WriteFd(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            // A signal arrived before any byte was written, so the same bytes are tried again.
            if (errno == EINTR) continue;
            return false;
        }
        // write may accept fewer bytes than asked: if 4096 of 10000 go out, the loop continues
        // with the remaining 5904.
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Makes a finished rename durable; a failure here does not undo the write, so it is not reported.
void SyncFolder(const fs::path& dir) {
    // A bare file name gives an empty parent path, which stands for the current folder.
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::optional<std::string> Files::ReadAll(const fs::path& path) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    // Tested before ec because status can set ec for a missing file too, and a missing file must
    // stay silent.
    if (status.type() == fs::file_type::not_found) return std::nullopt;
    if (ec) {
        LogFailure("read", path, ec.message());
        return std::nullopt;
    }
    // Opening a folder as a stream can succeed on Linux and fail only on reading, so it is turned
    // away here with a clear message.
    if (status.type() == fs::file_type::directory) {
        LogFailure("read", path, "it is a folder");
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        LogFailure("read", path, std::strerror(errno));
        return std::nullopt;
    }
    std::string bytes;
    char buffer[64 * 1024];
    // The last block is usually short, which makes read fail although bytes arrived; gcount keeps
    // them. A file of 70000 bytes comes as 65536, then 4464, and the next read gets 0 and ends the
    // loop.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0)
        bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
    // Reaching the end sets only eof and fail; bad means a real read error, so the partial content
    // is dropped.
    if (in.bad()) {
        LogFailure("read", path, "read failed");
        return std::nullopt;
    }
    return bytes;
}

bool Files::WriteAll(const fs::path& path, std::string_view bytes) {
    return WriteStream(path, bytes, std::ios::trunc, "write");
}

bool Files::Append(const fs::path& path, std::string_view bytes) {
    return WriteStream(path, bytes, std::ios::app, "append to");
}

bool Files::WriteAtomically(const fs::path& path, std::string_view bytes) {
    if (!CreateParent(path)) return false;
    fs::path temp = path;
    // The temporary file sits beside the target, because rename can't move a file across file
    // systems. Its name is fixed, so two writers of the same path must not run at once.
    temp += ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        LogFailure("write", temp, std::strerror(errno));
        return false;
    }
    int failure = 0;
    // The data must be on disk before the rename, or a crash could leave the new name pointing at
    // incomplete content. errno is saved at once, since later calls may overwrite it.
    if (!WriteFd(fd, bytes) || ::fsync(fd) != 0) failure = errno;
    // The descriptor is closed even after a failed write, and the earlier error is the one kept.
    if (::close(fd) != 0 && failure == 0) failure = errno;
    if (failure != 0) {
        LogFailure("write", temp, std::strerror(failure));
        std::error_code ignored;
        // Uses its own error code, so a failed clean-up neither throws nor hides the logged cause.
        fs::remove(temp, ignored);
        return false;
    }
    std::error_code ec;
    fs::rename(temp, path, ec);
    if (ec) {
        LogFailure("replace", path, ec.message());
        std::error_code ignored;
        fs::remove(temp, ignored);
        return false;
    }
    SyncFolder(path.parent_path());
    return true;
}

bool Files::Exists(const fs::path& path) {
    std::error_code ec;
    const bool exists = fs::exists(path, ec);
    if (ec) LogFailure("look at", path, ec.message());
    return exists && !ec;
}

bool Files::CreateDirectories(const fs::path& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    // The outcome decides, not ec: a folder that exists by now counts as success. The separate
    // code preserves the reason from create_directories for the log.
    std::error_code statusEc;
    if (fs::is_directory(dir, statusEc)) return true;
    LogFailure("create folder", dir, ec ? ec.message() : "something else is in the way");
    return false;
}

std::vector<fs::path> Files::List(const fs::path& dir) {
    std::vector<fs::path> entries;
    std::error_code ec;
    fs::directory_iterator it(dir, ec);
    if (ec) {
        if (ec != std::errc::no_such_file_or_directory) LogFailure("list", dir, ec.message());
        return entries;
    }
    // An error partway ends the walk; it is logged below, and the entries found so far are still
    // returned.
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        entries.push_back(it->path());
    }
    if (ec) LogFailure("list", dir, ec.message());
    // Directory order is unspecified, so sorting makes the result repeatable.
    std::sort(entries.begin(), entries.end());
    return entries;
}

bool Files::Delete(const fs::path& path) {
    std::error_code ec;
    // Removing a missing path sets no error, so it returns true.
    fs::remove_all(path, ec);
    if (ec) {
        LogFailure("delete", path, ec.message());
        return false;
    }
    return true;
}

}  // namespace io
