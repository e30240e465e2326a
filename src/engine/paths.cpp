// Game paths are Windows-style and spelled as the game spells them; data
// folders on Linux may differ in case (a modder's "levels" for "Levels").
#include <filesystem>

#include "context.h"
#include "engine_state.h"
#include "names.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

// Follows the path component by component, taking an entry that differs only
// in case where the exact one is missing. Components that match nothing are
// kept as written (a file about to be created).
std::string MatchCase(const std::string& path) {
    std::error_code ec;
    if (fs::exists(path, ec)) return path;
    fs::path p(path);
    fs::path built = p.root_path();
    bool matching = true;
    for (const fs::path& part : p.relative_path()) {
        const std::string name = part.string();
        fs::path exact = built / part;
        if (!matching || name == "." || name == ".." || fs::exists(exact, ec)) {
            built = exact;
            if (!fs::exists(exact, ec)) matching = false;
            continue;
        }
        fs::path found;
        fs::path folder = built.empty() ? fs::path(".") : built;
        for (fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
             !ec && it != end; it.increment(ec)) {
            if (SameName(it->path().filename().string(), name)) {
                found = built / it->path().filename();
                break;
            }
        }
        if (found.empty()) {
            built = exact;
            matching = false;
        } else {
            built = found;
        }
    }
    return built.string();
}

}  // namespace

std::string ResolvePath(const std::string& gamePath) {
    std::string path = gamePath;
    for (char& c : path)
        if (c == '\\') c = '/';
    if (path.empty() || path[0] != '/') {
        std::string folder = TheEngine().searchFolder.empty() ? GetConfig().dataFolder : TheEngine().searchFolder;
        if (!folder.empty() && folder.back() != '/') folder += '/';
        path = folder + path;
    }
    return MatchCase(path);
}

}  // namespace eng
