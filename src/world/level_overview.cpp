/*
 * Reads a level file from its header to < END > and collects the facts for a list entry, using a
 * LevelReader of its own instead of the shared open file. It shares the section table with the
 * loader but repeats the header's order and some of the checks, so a change to the format has to
 * be made in both. The reader throws on a bad value, and the message becomes the overview's
 * problem text instead of ending the program.
 */
#include "world/level_overview.h"

#include <filesystem>
#include <set>

#include "engine/loaders/hmi_heightmap.h"
#include "state/game_state.h"
#include "world/level_paths.h"
#include "world/level_reader.h"
#include "world/level_sections.h"

namespace {

// Each letter of the section's fields stands for one value of a record, in file order: "ssi" would
// take two Singles and one Integer, count times over. The values are dropped, but reading them by
// type reports a bad one and leaves the reader at the next tag.
void SkipRecords(LevelReader& file, const LevelSection& section, int count, LevelOverview* out) {
    for (int k = 1; k <= count; ++k)
        for (const char* field = section.fields; *field; ++field) {
            std::string what = std::string("a record of ") + section.tag;
            switch (*field) {
                case 's': file.ReadSingle(what); break;
                case 'i': file.ReadInteger(what); break;
                case 'w': {
                    int weapon = file.ReadInteger(what);
                    if (weapon != 0 && weapon != 1)
                        file.Fail("expected 0 (pistol) or 1 (uzi) for enemy " + std::to_string(k) + "'s weapon, found \"" +
                                  std::to_string(weapon) + "\"");
                    break;
                }
                case 'g':
                    // The same lower limit as in ReadFinishGate, so a gate the loader would refuse
                    // is already refused here.
                    if (!(file.ReadSingle(what) >= 10)) file.Fail("the finish gate's width must be at least 10");
                    break;
                default: file.ReadText(what); break;
            }
        }
    std::string tag = section.tag;
    if (tag == "< ENEMIES >") out->enemies = count;
    if (tag == "< FLOODLIGHTS >") out->floodlights = count;
}

void ReadWhole(LevelReader& file, LevelOverview* out) {
    out->mapName = file.ReadText("the map name");
    if (out->mapName.empty()) file.Fail("expected the map name, found nothing");
    out->lightLevel = file.ReadSingle("the light level");
    out->skyType = file.ReadInteger("the sky type");
    out->snowfall = file.ReadBoolean("the snowfall flag");
    // Read only to check that they are numbers and to get past them to the first tag.
    for (const char* what : {"the start x", "the start y", "the start z", "the start heading"}) file.ReadSingle(what);
    std::set<std::string> seen;
    for (;;) {
        std::string tag;
        if (!file.TryReadText(&tag)) file.Fail("ends before < END >");
        if (tag == "< END >") return;
        const LevelSection* section = FindLevelSection(tag);
        if (!section) continue;  // not a section: the game skips it too
        if (!seen.insert(tag).second) file.Fail(tag + " appears a second time");
        int count = file.ReadCount(tag, section->mostRecords);
        if (tag == kCourseInfoTag) {
            out->course = ReadCourseInfoRecords(file, count);
            out->hasCourseInfo = true;
        } else {
            SkipRecords(file, *section, count, out);
        }
    }
}

}  // namespace

LevelOverview ReadLevelOverview(const std::string& levelFile, bool checkMaps) {
    LevelOverview out;
    std::string path = LevelFilePath(levelFile);
    try {
        LevelReader file(path, ShownDataName(path), LevelReader::OnFailure::kThrow);
        ReadWhole(file, &out);
    } catch (const LevelReadError& e) {
        out.problem = e.what();
        // What was read before the failure stays in the overview, so a filled map name does not
        // mean the file is good; problem tells that.
        return out;
    }
    if (!checkMaps) return out;
    std::string hmi = LevelMapsFolder(levelFile) + out.mapName + ".hmi", error;
    eng::HeightMapData map;
    std::error_code missing;
    // The checks stop at the first failure, so one problem is reported at a time. The error code
    // is not looked at: a path that cannot be examined counts as missing.
    if (!std::filesystem::exists(eng::ResolvePath(hmi), missing)) {
        out.problem = ShownDataName(hmi) + ": missing";
    } else if (!eng::ReadHmiHeightMap(eng::ResolvePath(hmi), &map, &error)) {
        out.problem = ShownDataName(hmi) + ": " + error;
    } else if (!G().textureFactory.CheckPicture(LevelHudMapFile(levelFile, out.mapName), &error)) {
        out.problem = error;
    }
    return out;
}
