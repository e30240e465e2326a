// Whole files read in one go, whatever their size says, and never more of a
// file than its kind may have; only regular files are read.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "file_bytes.h"

namespace {

namespace fs = std::filesystem;

// Checks the whole-file and head readers against real files in a temporary folder: ordinary and
// empty ones, one that reports no size, one over its limit, and paths that are not regular files.
// Each read is judged by its result code and by what is left in a buffer that often starts out
// filled, so stale bytes would show. This limit of 1 GiB is for reads that should not be stopped
// by size.
constexpr size_t kPlenty = size_t{1} << 30;

class FileBytes : public ::testing::Test {
protected:
    void SetUp() override {
        // Named by process only, so tests in one run reuse the path; TearDown empties it, or
        // making the link and the FIFO again would fail.
        folder_ = fs::temp_directory_path() / ("frostrike_file_bytes_" + std::to_string(::getpid()));
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }
    std::string Path(const char* name) const { return (folder_ / name).string(); }
    fs::path folder_;
};

TEST_F(FileBytes, AFileIsReadWholeAndAnEmptyOneIsReadAsNothing) {
    std::vector<uint8_t> content(300000);
    // i * 7 alone repeats every 256 bytes, which would hide a block read twice or misplaced.
    // Adding i / 256 shifts each run by one: byte 0 is 0, byte 256 is 1.
    for (size_t i = 0; i < content.size(); ++i) content[i] = static_cast<uint8_t>(i * 7 + i / 256);
    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // first read.
    std::ofstream(folder_ / "big.bin", std::ios::binary).write(reinterpret_cast<const char*>(content.data()),
                                                               static_cast<std::streamsize>(content.size()));
    std::ofstream(folder_ / "empty.bin").close();
    std::vector<uint8_t> bytes{1, 2, 3};
    ASSERT_EQ(eng::ReadFileBytes(Path("big.bin"), &bytes, kPlenty), eng::FileRead::kRead);
    EXPECT_EQ(bytes, content);
    ASSERT_EQ(eng::ReadFileBytes(Path("big.bin"), &bytes, content.size()), eng::FileRead::kRead);
    EXPECT_EQ(bytes, content) << "a file exactly at its limit";
    ASSERT_EQ(eng::ReadFileBytes(Path("empty.bin"), &bytes, kPlenty), eng::FileRead::kRead);
    EXPECT_TRUE(bytes.empty());
    // For a head read the number is how much to take, not a limit: a longer file is cut at 100
    // bytes, not refused.
    ASSERT_EQ(eng::ReadFileHead(Path("big.bin"), &bytes, 100), eng::FileRead::kRead);
    EXPECT_EQ(bytes, std::vector<uint8_t>(content.begin(), content.begin() + 100));
}

TEST_F(FileBytes, AFileWhoseSizeSaysNothingIsReadToItsEndOrItsLimit) {
    // /proc files report a size of 0 and still have content.
    std::vector<uint8_t> bytes;
    ASSERT_EQ(eng::ReadFileBytes("/proc/self/status", &bytes, kPlenty), eng::FileRead::kRead);
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_NE(text.find("VmRSS"), std::string::npos);
    // With a reported size of 0, the limit can only be noticed while reading, and the bytes read
    // by then must be dropped.
    EXPECT_EQ(eng::ReadFileBytes("/proc/self/status", &bytes, 16), eng::FileRead::kTooLarge);
    EXPECT_TRUE(bytes.empty());
}

TEST_F(FileBytes, AFileLargerThanItsKindMayBeIsRefusedUnread) {
    std::ofstream(folder_ / "long.txt") << std::string(5000, 'x');
    std::vector<uint8_t> bytes{1};
    // One byte over the limit is enough: 5000 against 4999.
    EXPECT_EQ(eng::ReadFileBytes(Path("long.txt"), &bytes, 4999), eng::FileRead::kTooLarge);
    EXPECT_TRUE(bytes.empty());
    EXPECT_EQ(eng::FileReadProblem(eng::FileRead::kTooLarge, Path("long.txt"), 4999),
              "is larger than the 4999 bytes it may have");
}

TEST_F(FileBytes, WhatIsNotARegularFileIsRefusedWithoutWaitingOrFillingTheMemory) {
    // The link is judged by its target, which never ends; reading it would go on up to the limit.
    fs::create_symlink("/dev/zero", folder_ / "zero-link");
    // A plain open for reading blocks until a writer comes, so a reader that waited would hang the
    // test here.
    ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0600), 0);  // nobody ever writes to it
    const struct {
        const char* name;
        std::string path;
        eng::FileRead read;
        const char* problem;
    } cases[] = {
        {"a missing file", Path("absent.bin"), eng::FileRead::kCannotOpen, "cannot be opened"},
        {"a folder", folder_.string(), eng::FileRead::kNotAFile, "is a folder, not a file"},
        {"a link to /dev/zero", Path("zero-link"), eng::FileRead::kNotAFile, "is not a regular file (a device)"},
        {"a FIFO", Path("fifo"), eng::FileRead::kNotAFile, "is not a regular file (a FIFO)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bytes{1};
        EXPECT_EQ(eng::ReadFileBytes(c.path, &bytes, kPlenty), c.read);
        EXPECT_TRUE(bytes.empty());
        EXPECT_EQ(eng::ReadFileHead(c.path, &bytes, 16), c.read);
        EXPECT_EQ(eng::FileReadProblem(c.read, c.path, kPlenty), c.problem);
    }
}

}  // namespace
