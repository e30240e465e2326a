#include "preferences.h"

#include <fstream>
#include <stdexcept>

namespace forge {

namespace fs = std::filesystem;

std::string DefaultPreferences(const fs::path& dataFolder) {
    // The folder is stored as a full path, as the music browser walks it.
    std::string music = fs::absolute(dataFolder / "Music").lexically_normal().string();
    while (music.size() > 1 && music.back() == '/') music.pop_back();
    if (music.find('"') != std::string::npos)
        throw std::runtime_error("the data folder path " + music + " holds a double quote, which preferences.txt cannot store");
    std::string text;
    text += "-1200,-2000,\"" + music + "\"\r\n";
    // jump space, speed lshift, left, right, crail z, indy x, method c,
    // iguana v, nuclear b, tail n, screenshot f12, next song p
    text += "0.003,1,57,42,203,205,44,45,46,47,48,49,88,25\r\n";
    text += "#TRUE#,3000,#TRUE#,#FALSE#\r\n";
    return text;
}

void WriteDefaultPreferences(const fs::path& dataFolder) {
    fs::path file = dataFolder / "preferences.txt";
    if (fs::exists(file)) return;
    std::string text = DefaultPreferences(dataFolder);
    fs::path tmp = file;
    tmp += ".part";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out) throw std::runtime_error("cannot write " + tmp.string());
    }
    fs::rename(tmp, file);
}

}  // namespace forge
