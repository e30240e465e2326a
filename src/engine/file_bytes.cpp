/*
 * Reads a regular file, whole or just its head, into a byte vector of bounded size. Both readers
 * open through OpenRegular, which leaves the descriptor open only when it returns kRead, so the
 * caller closes it once, after ReadUpTo. ReadUpTo tries for one byte beyond the bound to learn
 * whether the file goes on; ReadFileBytes turns that into kTooLarge, while ReadFileHead ignores
 * it.
 */
#include "file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace eng {

namespace {

// Opens without waiting (a FIFO with no writer would hold the open) and
// keeps only regular files.
FileRead OpenRegular(const std::string& path, int* fd, struct stat* info) {
    *fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (*fd < 0) return FileRead::kCannotOpen;
    if (::fstat(*fd, info) != 0) {
        ::close(*fd);
        return FileRead::kCannotOpen;
    }
    // Checked on the open descriptor, not the path, so the file tested is the one that will be
    // read.
    if (!S_ISREG(info->st_mode)) {
        ::close(*fd);
        return FileRead::kNotAFile;
    }
    ::fcntl(*fd, F_SETFL, ::fcntl(*fd, F_GETFL) & ~O_NONBLOCK);
    return FileRead::kRead;
}

// Reads up to `most` bytes; `*full` when the file had more than that.
FileRead ReadUpTo(int fd, const struct stat& info, size_t most, std::vector<uint8_t>* bytes, bool* full) {
    // The size is a first guess only (files under /proc say 0): the file is
    // read to its end or to one byte past `most`, whichever comes first.
    const size_t guess = info.st_size > 0 ? static_cast<size_t>(info.st_size) + 1 : 65536;
    // The extra byte shows that the file goes on. SIZE_MAX is left alone, as adding one would wrap
    // to 0.
    const size_t cap = most == SIZE_MAX ? most : most + 1;
    bytes->resize(guess < cap ? guess : cap);
    size_t used = 0;
    for (;;) {
        if (used == bytes->size()) {
            if (used == cap) break;
            // Doubles without overflow or passing `cap`: with a cap of 100000, 65536 grows
            // straight to 100000.
            size_t grown = bytes->size() > cap / 2 ? cap : bytes->size() * 2;
            bytes->resize(grown);
        }
        const ssize_t got = ::read(fd, bytes->data() + used, bytes->size() - used);
        // A signal interrupted the read before any data came; it is simply tried again.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            bytes->clear();
            return FileRead::kCannotRead;
        }
        if (got == 0) break;
        used += static_cast<size_t>(got);
    }
    *full = used > most;
    bytes->resize(used > most ? most : used);
    return FileRead::kRead;
}

}  // namespace

FileRead ReadFileBytes(const std::string& path, std::vector<uint8_t>* bytes, size_t limit) {
    bytes->clear();
    int fd = -1;
    struct stat info {};
    FileRead opened = OpenRegular(path, &fd, &info);
    if (opened != FileRead::kRead) return opened;
    // Refuses by the reported size before any buffer is made.
    if (info.st_size > 0 && static_cast<uint64_t>(info.st_size) > limit) {
        ::close(fd);
        return FileRead::kTooLarge;
    }
    bool full = false;
    FileRead read = ReadUpTo(fd, info, limit, bytes, &full);
    ::close(fd);
    // Catches what the size check could not: a file that reported 0 or grew while being read.
    if (read == FileRead::kRead && full) {
        bytes->clear();
        // clear alone would keep the large buffer allocated.
        bytes->shrink_to_fit();
        return FileRead::kTooLarge;
    }
    return read;
}

FileRead ReadFileHead(const std::string& path, std::vector<uint8_t>* bytes, size_t count) {
    bytes->clear();
    int fd = -1;
    struct stat info {};
    FileRead opened = OpenRegular(path, &fd, &info);
    if (opened != FileRead::kRead) return opened;
    bool full = false;
    FileRead read = ReadUpTo(fd, info, count, bytes, &full);
    ::close(fd);
    return read;
}

std::string FileReadProblem(FileRead read, const std::string& path, size_t limit) {
    switch (read) {
        case FileRead::kRead: return "";
        case FileRead::kCannotOpen: return "cannot be opened";
        case FileRead::kCannotRead: return "cannot be read";
        case FileRead::kTooLarge: return "is larger than the " + std::to_string(limit) + " bytes it may have";
        case FileRead::kNotAFile: break;
    }
    // kNotAFile does not carry the kind, so the path is looked up again; if that fails, the
    // general wording is used.
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) return "is a folder, not a file";
        if (S_ISFIFO(info.st_mode)) return "is not a regular file (a FIFO)";
        if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) return "is not a regular file (a device)";
        if (S_ISSOCK(info.st_mode)) return "is not a regular file (a socket)";
    }
    return "is not a regular file";
}

}  // namespace eng
