// Level files are comma-separated values, one record a line, tags quoted
// because they carry spaces.
#include <cstdio>
#include <stdexcept>
#include <string>

#include "level_records.h"

namespace designer {
namespace {

std::string Number(float v, int decimals) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, double(v));
    std::string s = buf;
    if (s[0] == '-' && std::stod(s) == 0) s.erase(0, 1);  // "-0.00" reads the same but looks wrong
    return s;
}
std::string Pos(float v) { return Number(v, 2); }
std::string Rad(float v) { return Number(v, 5); }

class Writer {
public:
    void Line(const std::string& s) { text_ += s + "\n"; }
    template <class Record, class Format>
    void Section(const char* tag, const std::vector<Record>& records, int limit, Format format) {
        if (records.empty()) return;
        if (int(records.size()) > limit)
            throw std::runtime_error(std::string("level has more records than the game holds in ") + tag);
        Line(std::string("\"") + tag + "\"");
        Line(std::to_string(records.size()));
        for (const Record& r : records) Line(format(r));
    }
    std::string text_;
};

}  // namespace

std::string FormatLevelFile(const LevelFile& l) {
    if (l.mapName.empty() || l.mapName.find_first_of("\",\r\n") != std::string::npos)
        throw std::runtime_error("level map name must be a plain word: '" + l.mapName + "'");
    Writer w;
    w.Line("\"" + l.mapName + "\"");
    w.Line(Number(l.lightLevel, 2));
    w.Line(std::to_string(l.skyType));
    w.Line(l.snowfall ? "#TRUE#" : "#FALSE#");
    w.Line(Pos(l.startX) + "," + Pos(l.startY) + "," + Pos(l.startZ) + "," + Rad(l.startHeading));
    const std::string c = ",";
    w.Section("< TREES >", l.trees, kMaxTrees, [&](const TreeRecord& r) {
        return Pos(r.x) + c + Pos(r.y) + c + Pos(r.z) + c + std::to_string(r.kind);
    });
    w.Section("< ICE >", l.ice, kMaxIce, [&](const IceRecord& r) {
        return Pos(r.x1) + c + Pos(r.z1) + c + Pos(r.x2) + c + Pos(r.z2) + c + Pos(r.y);
    });
    w.Section("< FENCES >", l.fences, kMaxFences, [&](const FenceRecord& r) {
        return Pos(r.x1) + c + Pos(r.y1) + c + Pos(r.z1) + c + Pos(r.x2) + c + Pos(r.y2) + c + Pos(r.z2) + c +
               Pos(r.repeat) + c + std::to_string(r.kind);
    });
    w.Section("< FLOODLIGHTS >", l.floodlights, kMaxFloodlights, [&](const FloodlightRecord& r) {
        return Pos(r.x) + c + Pos(r.y) + c + Pos(r.z) + c + Rad(r.angle);
    });
    w.Section("< SNOWMACHINES >", l.snowMachines, kMaxSnowMachines, [&](const SnowMachineRecord& r) {
        return Pos(r.x) + c + Pos(r.y) + c + Pos(r.z) + c + Number(r.angle, 0);
    });
    w.Section("< DANGERSIGNS >", l.dangerSigns, kMaxDangerSigns, [&](const DangerSignRecord& r) {
        return Pos(r.x) + c + Pos(r.y) + c + Pos(r.z);
    });
    w.Section("< ENEMIES >", l.enemies, kMaxEnemies, [&](const EnemyRecord& r) {
        return Pos(r.x) + c + Pos(r.y) + c + Pos(r.z) + ",0,0," + std::to_string(r.weapon);
    });
    w.Section("< PATHNODES >", l.pathNodes, kMaxPathNodes, [&](const PathNodeRecord& r) {
        return Pos(r.x) + c + Pos(r.z) + c + Rad(r.heading);
    });
    w.Section("< BANNERS >", l.banners, kMaxBanners, [&](const BannerRecord& r) {
        return Pos(r.x) + c + Pos(r.y) + c + Pos(r.z) + c + Number(r.angle, 2) + c + std::to_string(r.picture);
    });
    w.Section("< FINISH >", l.finish, kMaxFinishGates, [&](const FinishRecord& r) {
        return Pos(r.x) + c + Pos(r.y) + c + Pos(r.z) + c + Rad(r.heading) + c + Pos(r.width);
    });
    w.Line("\"< END >\"");
    return w.text_;
}

}  // namespace designer
