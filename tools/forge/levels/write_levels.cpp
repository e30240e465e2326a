/*
 * Builds the levels in memory and writes each as a level file and a height map, with a HUD map and
 * a preview picture where it has them. The courses come first, in recipe order, and the menu level
 * last. All output goes through one helper that writes a temporary file and renames it; an
 * exception there ends the run, leaving later levels unwritten.
 */
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "levels.h"

namespace forge::levels {
namespace {

void WriteBytes(const std::filesystem::path& path, const void* data, size_t size) {
    std::filesystem::create_directories(path.parent_path());
    std::filesystem::path temp = path;
    temp += ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(static_cast<const char*>(data), std::streamsize(size));
        if (!out) throw std::runtime_error("cannot write " + temp.string());
    }
    // The block above has closed the stream by now. Renaming replaces an existing file, so the
    // final name is not used while bytes are still being written.
    std::filesystem::rename(temp, path);
}

}  // namespace

std::vector<GeneratedLevel> GenerateLevels() {
    std::vector<GeneratedLevel> all;
    for (const CourseRecipe& r : CourseRecipes()) all.push_back(DesignCourse(r));
    all.push_back(BuildMenuLevel());
    return all;
}

void WriteLevels(const std::string& dataFolder, const PictureEncoder& encode) {
    std::filesystem::path data(dataFolder);
    for (const GeneratedLevel& g : GenerateLevels()) {
        std::string text = FormatLevelFile(g.level);
        WriteBytes(data / "Levels" / g.file, text.data(), text.size());
        std::vector<uint8_t> hmi = EncodeHmi(g.field);
        WriteBytes(data / "Maps" / (g.level.mapName + ".hmi"), hmi.data(), hmi.size());
        if (g.hasHudMap) {
            std::vector<uint8_t> dds = EncodeDds(kHudMapWidth, kHudMapHeight, g.hud.bgra);
            WriteBytes(data / "Maps" / (g.level.mapName + "HUD.dds"), dds.data(), dds.size());
        }
        if (g.hasPreview) {
            // The same relative name tells the encoder which picture this is and places the result
            // under the data folder.
            std::string file = "Maps/" + g.level.mapName + "Preview.dds";
            std::vector<uint8_t> picture = encode(file, g.preview);
            WriteBytes(data / file, picture.data(), picture.size());
        }
    }
}

}  // namespace forge::levels
