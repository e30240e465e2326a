// forge-desktop: what an installed game needs besides its data folder.
//
//   forge-desktop --icons FOLDER --name ID
//       the icon as FOLDER/hicolor/{48x48,128x128,256x256}/apps/ID.png and
//       FOLDER/hicolor/scalable/apps/ID.svg
//   forge-desktop --preferences DATA_FOLDER FILE
//       the default preferences.txt of a data folder that will live at
//       DATA_FOLDER, written to FILE (the folder may not exist yet)
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "files.h"
#include "icon.h"
#include "preferences.h"

namespace fs = std::filesystem;
using namespace forge;

namespace {

constexpr const char* kUsage =
    "usage: forge-desktop --icons FOLDER --name ID\n"
    "       forge-desktop --preferences DATA_FOLDER FILE\n";

void WriteIcons(const fs::path& folder, const std::string& name) {
    for (int size : {48, 128, 256}) {
        std::string box = std::to_string(size) + "x" + std::to_string(size);
        fs::path file = folder / "hicolor" / box / "apps" / (name + ".png");
        fs::create_directories(file.parent_path());
        WriteFileAtomically(file, EncodePicture(file.string(), PaintIcon(size), Key::kNone));
    }
    fs::path svg = folder / "hicolor" / "scalable" / "apps" / (name + ".svg");
    fs::create_directories(svg.parent_path());
    std::string text = IconSvg();
    WriteFileAtomically(svg, std::vector<uint8_t>(text.begin(), text.end()));
}

void WritePreferences(const fs::path& dataFolder, const fs::path& file) {
    std::string text = DefaultPreferences(dataFolder);
    if (file.has_parent_path()) fs::create_directories(file.parent_path());
    WriteFileAtomically(file, std::vector<uint8_t>(text.begin(), text.end()));
}

}  // namespace

int main(int argc, char** argv) {
    std::string mode = argc > 1 ? argv[1] : "";
    try {
        if (mode == "--icons" && argc == 5 && std::string(argv[3]) == "--name" && argv[4][0] != '\0') {
            WriteIcons(argv[2], argv[4]);
        } else if (mode == "--preferences" && argc == 4) {
            WritePreferences(argv[2], argv[3]);
        } else {
            std::fputs(kUsage, stderr);
            return 2;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "forge-desktop: %s\n", e.what());
        return 1;
    }
    return 0;
}
