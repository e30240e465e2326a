// Level files are comma-separated values, one record a line, tags quoted
// because they carry spaces.
#include <cstdio>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "level_records.h"

namespace designer {
namespace {

std::string Number(float v, int decimals) {
    // Room for the largest float: 39 digits, a sign, a point and five decimals make 46 characters,
    // plus the terminator.
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, double(v));
    std::string s = buf;
    // At two decimals -0.001 prints as "-0.00" and loses its sign; -0.01 keeps it.
    if (s[0] == '-' && std::stod(s) == 0) s.erase(0, 1);  // "-0.00" reads the same but looks wrong
    return s;
}
std::string Pos(float v) { return Number(v, 2); }
// Angles need the extra decimals: two would leave steps of more than half a degree.
std::string Rad(float v) { return Number(v, 5); }

class Writer {
public:
    void Line(const std::string& s) { text_ += s + "\n"; }
    template <class Record, class Format>
    void Section(const char* tag, const std::vector<Record>& records, int limit, Format format) {
        // An empty section leaves no trace, neither tag nor a count of 0.
        if (records.empty()) return;
        // Too many records stop the whole file rather than being cut short.
        if (int(records.size()) > limit)
            throw std::runtime_error(std::string("level has more records than the game holds in ") + tag);
        Line(std::string("\"") + tag + "\"");
        Line(std::to_string(records.size()));
        for (const Record& r : records) Line(format(r));
    }
    std::string text_;
};

// Quotes and line breaks are refused because nothing here escapes them. Commas may stay, as the
// value is quoted.
std::string PlainText(const std::string& text, const char* what) {
    if (text.find_first_of("\"\r\n") != std::string::npos)
        throw std::runtime_error(std::string("a course's ") + what + " must be plain text: '" + text + "'");
    return "\"" + text + "\"";
}

void WriteCourseInfo(Writer& w, const CourseInfo& info) {
    // Values are formatted up front, text with its quotes and numbers bare, so one format serves
    // them all: a grade of 3 becomes "grade",3.
    std::vector<std::pair<const char*, std::string>> records = {
        {"name", PlainText(info.name, "name")},
        {"description", PlainText(info.description, "description")},
        {"grade", std::to_string(info.grade)},
        {"length", Number(info.length, 0)},
        {"seconds", Number(info.seconds, 0)},
    };
    // The seed may hold any bytes, so it is encoded instead of going through PlainText, which
    // would throw on a quote.
    if (!info.seed.empty()) records.push_back({"seed", "\"" + EncodeSeedText(info.seed) + "\""});
    w.Section("< COURSE >", records, kMaxCourseInfoRecords,
              [](const auto& r) { return std::string("\"") + r.first + "\"," + r.second; });
}

// Returns -1 for anything but a hex digit. Lower case is accepted although EncodeSeedText writes
// upper case.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

std::string EncodeSeedText(const std::string& seed) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string out;
    for (char c : seed) {
        // A plain char may be signed; without the cast, bytes from 0x80 up could turn negative and
        // index outside `kHex`.
        unsigned char b = static_cast<unsigned char>(c);
        if (b >= 0x20 && b < 0x7F && c != '%' && c != '"' && c != '<' && c != '>') {
            out += c;
        } else {
            // The percent sign is escaped as well, so decoding is unambiguous: "50%" is stored as
            // "50%25".
            out += '%';
            out += kHex[b >> 4];
            out += kHex[b & 15];
        }
    }
    return out;
}

std::string DecodeSeedText(const std::string& stored) {
    std::string out;
    for (size_t k = 0; k < stored.size(); ++k) {
        // Both digits must lie within the text, so a trailing "%4" is kept as it is. The second
        // digit is looked at only when the first is valid.
        int hi = k + 2 < stored.size() ? HexDigit(stored[k + 1]) : -1;
        int lo = hi >= 0 ? HexDigit(stored[k + 2]) : -1;
        if (stored[k] == '%' && lo >= 0) {
            // "%41" gives 4 * 16 + 1 = 65, the letter A. The decoded character is not scanned
            // again, so "%2541" comes back as "%41".
            out += static_cast<char>(hi * 16 + lo);
            k += 2;
        } else {
            out += stored[k];
        }
    }
    return out;
}

// Builds the text in memory and returns it only when every check passes; a bad name or an overfull
// section throws and yields no partial text. The first five lines carry no tags and are told apart
// by position alone, so their order must hold.
std::string FormatLevelFile(const LevelFile& l) {
    if (l.mapName.empty() || l.mapName.find_first_of("\",\r\n") != std::string::npos)
        throw std::runtime_error("level map name must be a plain word: '" + l.mapName + "'");
    Writer w;
    w.Line("\"" + l.mapName + "\"");
    w.Line(Number(l.lightLevel, 2));
    w.Line(std::to_string(l.skyType));
    w.Line(l.snowfall ? "#TRUE#" : "#FALSE#");
    w.Line(Pos(l.startX) + "," + Pos(l.startY) + "," + Pos(l.startZ) + "," + Rad(l.startHeading));
    // Without a name the whole course section is left out, even if the other fields are filled.
    if (!l.info.name.empty()) WriteCourseInfo(w, l.info);
    const std::string c = ",";
    w.Section("< TREES >", l.trees, kMaxTrees, [&](const TreeRecord& r) {
        return Pos(r.x) + c + Pos(r.y) + c + Pos(r.z) + c + std::to_string(r.kind);
    });
    // Both corners come first and the single height last, unlike fences, where each end carries
    // its own y.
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
    // Whole degrees here, where the floodlights above are written in radians.
    w.Section("< SNOWMACHINES >", l.snowMachines, kMaxSnowMachines, [&](const SnowMachineRecord& r) {
        return Pos(r.x) + c + Pos(r.y) + c + Pos(r.z) + c + Number(r.angle, 0);
    });
    w.Section("< DANGERSIGNS >", l.dangerSigns, kMaxDangerSigns, [&](const DangerSignRecord& r) {
        return Pos(r.x) + c + Pos(r.y) + c + Pos(r.z);
    });
    // The two zeros are fixed columns with no field in EnemyRecord; dropping them would shift the
    // weapon's place in the line.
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
    // Written even when every section was empty.
    w.Line("\"< END >\"");
    return w.text_;
}

}  // namespace designer
