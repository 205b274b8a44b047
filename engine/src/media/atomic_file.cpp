/*
 * Replaces whole files by way of a temporary neighbour and a rename, and reads small files whole,
 * working directly on POSIX descriptors. The order of steps in the writer is what protects the old
 * content. The reader checks type and size on the open descriptor before it allocates, and reports
 * the outcome as a status.
 */
#include "atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

namespace eng::media {

namespace {

// write may take fewer bytes than asked, so the loop goes on from where it stopped.
bool writeAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            // A signal arrived before anything was written; the same range is tried again.
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= std::size_t(n);
    }
    return true;
}

// Makes the rename itself durable; a folder that cannot be opened is not an error of the write.
void syncFolderOf(const std::string& path) {
    std::filesystem::path dir = std::filesystem::path(path).parent_path();
    // A bare name such as "save.dat" has no parent part, so its folder is the current one.
    if (dir.empty()) dir = std::filesystem::path(".");
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool replaceFileAtomically(const std::string& path, std::string_view bytes) {
    std::string tmp;
    tmp.reserve(path.size() + 4);
    // The temporary file sits in the same folder because rename cannot move a file across file
    // systems.
    tmp.append(path).append(".tmp");
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    // The data must reach the disk before the rename does, or a power loss could leave the new
    // name on incomplete content.
    const bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
    // A statement of its own, so the descriptor is closed even when writing failed.
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || std::rename(tmp.c_str(), path.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return false;
    }
    syncFolderOf(path);
    return true;
}

ReadResult readSmallFile(const std::string& path, std::size_t maxBytes) {
    ReadResult result;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // Only a file that does not exist is Missing, so a caller can tell it from one that is
        // there but cannot be opened.
        result.status = errno == ENOENT ? ReadStatus::Missing : ReadStatus::Unreadable;
        return result;
    }
    struct stat st {};
    // Asking the descriptor and not the path makes the answer apply to the very file being read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || std::size_t(st.st_size) > maxBytes) {
        ::close(fd);
        result.status = ReadStatus::Unreadable;
        return result;
    }
    result.bytes.resize(std::size_t(st.st_size));
    std::size_t got = 0;
    while (got < result.bytes.size()) {
        const ssize_t n = ::read(fd, result.bytes.data() + got, result.bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += std::size_t(n);
    }
    ::close(fd);
    // If the file shrank after fstat, the unread tail of zero bytes is cut off.
    result.bytes.resize(got);
    result.status = ReadStatus::Ok;
    return result;
}

}  // namespace eng::media
