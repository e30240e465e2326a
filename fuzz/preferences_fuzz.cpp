// The preferences reader and writer. Whatever the file holds, reading it
// gives settings within their ranges; writing them and reading the new file
// gives the same settings again, without a single warning.
#include <filesystem>
#include <tuple>

#include "engine/context.h"
#include "state/game_state.h"
#include "screens/screens.h"
#include "screens/preferences_file.h"
#include "support.h"
#include "support/game_boot.h"

namespace {

// make_tuple copies the values, so a result kept from one reading is a snapshot that the next
// reading cannot change. Tying references instead would compare the settings with themselves. A
// setting missing from this list is not covered by the round trip.
auto Settings() {
    const auto& g = G();
    return std::make_tuple(g.effectsVolume, g.musicVolume, g.savedMusicFolder, g.mouseSensitivity, g.mouseInvert,
                           g.keyJump, g.keySpeed, g.keyLeft, g.keyRight, g.keyCrail, g.keyIndy, g.keyMethod,
                           g.keyIguana, g.keyNuclear, g.keyTail, g.keyScreenshot, g.keySong, g.bloodEffects,
                           g.drawDistance, g.fallingSnow, g.showFrameRate);
}

// Holds for whatever the file contained, so the reader has to replace or limit bad values itself.
void CheckRanges() {
    const auto& g = G();
    fuzz::Require(g.effectsVolume >= -10000 && g.effectsVolume <= 0, "an effects volume out of range was read");
    fuzz::Require(g.musicVolume >= -10000 && g.musicVolume <= 0, "a music volume out of range was read");
    // A NaN fails here too, because both comparisons are false for it.
    fuzz::Require(g.mouseSensitivity > 0 && g.mouseSensitivity <= 0.1f, "a mouse sensitivity out of range was read");
    fuzz::Require(g.mouseInvert == 1 || g.mouseInvert == -1, "a mouse invert other than 1 or -1 was read");
    for (int key : {g.keyJump, g.keySpeed, g.keyLeft, g.keyRight, g.keyCrail, g.keyIndy, g.keyMethod, g.keyIguana,
                    g.keyNuclear, g.keyTail, g.keyScreenshot, g.keySong})
        fuzz::Require(key >= 1 && key <= 255, "a key code out of range was read");
    fuzz::Require(g.drawDistance >= 1000 && g.drawDistance <= 9000, "a draw distance out of range was read");
    fuzz::Require(!g.savedMusicFolder.empty() && std::filesystem::is_directory(eng::ResolvePath(g.savedMusicFolder)),
                  "a music folder that does not exist was taken: " + g.savedMusicFolder);
}

}  // namespace

// The Music folder is made before anything is read, as CheckRanges insists on a music folder that
// exists. The data path is the same scratch folder that WriteInput puts preferences.txt in.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::CatchFatalErrors();
    std::filesystem::create_directories(fuzz::Scratch() + "Music");
    support::ConfigureHeadlessGame(fuzz::Scratch());
    G().dataPath = fuzz::Scratch();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteInput("preferences.txt", data, size);
    try {
        ReadPreferences();
        CheckRanges();
        auto first = Settings();
        // Arbitrary input may well cause warnings, so those of the first reading are thrown away.
        fuzz::TakeErrorText();
        WritePreferences();
        // Taking the text here also empties the buffer, so `rereading` holds only what the second
        // reading printed. The writer's own messages do not fail the check; they are just quoted
        // in its report.
        std::string writing = fuzz::TakeErrorText();
        ReadPreferences();
        std::string rereading = fuzz::TakeErrorText();
        // The comparison is exact, floats included, so the written text must carry enough digits
        // to give back the same mouse sensitivity.
        fuzz::Require(Settings() == first, "the settings changed on their way through the file");
        fuzz::Require(rereading.find("warning") == std::string::npos,
                      "the file the game wrote gives warnings when read back: " + rereading + " (writing: " + writing +
                          ")");
    } catch (const eng::FatalError& e) {
        fuzz::Finding(std::string("a preferences file ended the program: ") + e.what());
    }
    return 0;
}
