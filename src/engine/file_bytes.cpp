#include "file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace eng {

FileRead ReadFileBytes(const std::string& path, std::vector<uint8_t>* bytes) {
    bytes->clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return FileRead::kCannotOpen;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        ::close(fd);
        return FileRead::kCannotOpen;
    }
    // The size is a first guess only: a file that grows or is not a plain
    // file is read to its end all the same.
    size_t used = 0;
    bytes->resize(info.st_size > 0 ? static_cast<size_t>(info.st_size) + 1 : 65536);
    for (;;) {
        if (used == bytes->size()) bytes->resize(bytes->size() * 2);
        const ssize_t got = ::read(fd, bytes->data() + used, bytes->size() - used);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            ::close(fd);
            bytes->clear();
            return FileRead::kCannotRead;
        }
        if (got == 0) break;
        used += static_cast<size_t>(got);
    }
    ::close(fd);
    bytes->resize(used);
    return FileRead::kRead;
}

}  // namespace eng
