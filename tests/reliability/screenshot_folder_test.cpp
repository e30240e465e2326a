// A screenshot never ends a run: a missing Screenshots folder is made, and
// one that cannot take the file costs only that picture, with a warning.
#include <filesystem>

#include <gmock/gmock.h>

#include "engine/context.h"
#include "state/game_state.h"
#include "view/view.h"
#include "scratch_data.h"

namespace fs = std::filesystem;
using ::testing::HasSubstr;

namespace {

// Each test gets its own fixture object, so the data folder is built afresh and the game started
// over it before the test body runs.
class ScreenshotFolder : public ::testing::Test {
protected:
    void SetUp() override { StartGameOver(data_.Folder()); }
    // Takes one picture of a freshly rendered frame and returns what SaveScreenshot wrote to
    // stderr; an empty string means it gave no warning.
    std::string Shoot() {
        G().engine.RenderToScreen();
        G().screenshotRequested = true;
        ::testing::internal::CaptureStderr();
        SaveScreenshot();
        return ::testing::internal::GetCapturedStderr();
    }
    ScratchData data_{"screenshots"};
};

TEST_F(ScreenshotFolder, AMissingFolderIsMade) {
    // The ScratchData constructor makes this folder, so it has to be taken away first.
    fs::remove_all(data_.Folder() + "Screenshots");
    EXPECT_EQ(Shoot(), "");
    EXPECT_TRUE(fs::is_regular_file(data_.Folder() + "Screenshots/ScreenShot00.bmp"));
}

TEST_F(ScreenshotFolder, AFolderThatTakesNoFileGivesAWarningAndTheGameGoesOn) {
    fs::remove_all(data_.Folder() + "Screenshots");
    // A plain file now holds the folder's name, so the folder can neither be made nor written
    // into.
    data_.Replace("Screenshots", "a file where the folder should be");
    EXPECT_THAT(Shoot(), HasSubstr("no screenshot taken"));
    // The counter is expected at 1 although no picture was saved.
    EXPECT_EQ(G().screenshotCounter, 1);
    EXPECT_EQ(data_.Read("Screenshots"), "a file where the folder should be");
}

TEST_F(ScreenshotFolder, ANameTakenByAnythingIsPassedOverAndNothingIsWrittenOver) {
    // A folder holds the first name, so a check for regular files alone would not see that it is
    // taken.
    fs::create_directories(data_.Folder() + "Screenshots/ScreenShot00.bmp");  // in the way
    EXPECT_EQ(Shoot(), "");
    EXPECT_TRUE(fs::is_directory(data_.Folder() + "Screenshots/ScreenShot00.bmp"));
    EXPECT_TRUE(fs::is_regular_file(data_.Folder() + "Screenshots/ScreenShot01.bmp"));
}

TEST_F(ScreenshotFolder, PastTheLastNumberNoPictureIsTakenAndTheGameGoesOn) {
    data_.Replace("Screenshots/ScreenShot32767.bmp", "the player's last picture");
    // This number lies above the last one the game uses, so it must not count as the highest
    // picture taken.
    data_.Replace("Screenshots/ScreenShot99999.bmp", "a name the game never writes");
    EXPECT_THAT(Shoot(), HasSubstr("every number up to ScreenShot32767.bmp is taken; no screenshot taken"));
    EXPECT_EQ(data_.Read("Screenshots/ScreenShot32767.bmp"), "the player's last picture");
    // Just the two files placed above, so no picture was saved under some other name.
    EXPECT_EQ(std::distance(fs::directory_iterator(data_.Folder() + "Screenshots"), fs::directory_iterator()), 2);
}

}  // namespace
