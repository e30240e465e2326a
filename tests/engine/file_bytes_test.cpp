// Whole files read in one go, whatever their size says.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "file_bytes.h"

namespace {

namespace fs = std::filesystem;

class FileBytes : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("frostrike_file_bytes_" + std::to_string(::getpid()));
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }
    fs::path folder_;
};

TEST_F(FileBytes, AFileIsReadWholeAndAnEmptyOneIsReadAsNothing) {
    std::vector<uint8_t> content(300000);
    for (size_t i = 0; i < content.size(); ++i) content[i] = static_cast<uint8_t>(i * 7 + i / 256);
    std::ofstream(folder_ / "big.bin", std::ios::binary).write(reinterpret_cast<const char*>(content.data()),
                                                               static_cast<std::streamsize>(content.size()));
    std::ofstream(folder_ / "empty.bin").close();
    std::vector<uint8_t> bytes{1, 2, 3};
    ASSERT_EQ(eng::ReadFileBytes((folder_ / "big.bin").string(), &bytes), eng::FileRead::kRead);
    EXPECT_EQ(bytes, content);
    ASSERT_EQ(eng::ReadFileBytes((folder_ / "empty.bin").string(), &bytes), eng::FileRead::kRead);
    EXPECT_TRUE(bytes.empty());
}

TEST_F(FileBytes, AFileWhoseSizeSaysNothingIsReadToItsEnd) {
    // /proc files report a size of 0 and still have content.
    std::vector<uint8_t> bytes;
    ASSERT_EQ(eng::ReadFileBytes("/proc/self/status", &bytes), eng::FileRead::kRead);
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_NE(text.find("VmRSS"), std::string::npos);
}

TEST_F(FileBytes, AMissingFileOrAFolderCannotBeOpened) {
    std::vector<uint8_t> bytes{1};
    EXPECT_EQ(eng::ReadFileBytes((folder_ / "absent.bin").string(), &bytes), eng::FileRead::kCannotOpen);
    EXPECT_TRUE(bytes.empty());
    EXPECT_EQ(eng::ReadFileBytes(folder_.string(), &bytes), eng::FileRead::kCannotOpen);
}

}  // namespace
