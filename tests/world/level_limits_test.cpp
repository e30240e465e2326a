// A level may fill every section up to the count the loader allows, and each
// record then has its place in the record's tables: the last one is there by
// its script name, as `dump treeX(800)` reads it.
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include "state/game_state.h"
#include "state/state_fields.h"
#include "world/level_sections.h"
#include "world_fixture.h"

namespace {

// Where a section's records land: its count and the table of its first value.
struct SectionFields {
    const char* countField;
    const char* firstField;
    bool table = true;  // false for a section of one record, kept in single fields
};

const std::map<std::string, SectionFields>& Landing() {
    static const std::map<std::string, SectionFields> landing{
        {"< TREES >", {"treeCount", "treeX"}},
        {"< ICE >", {"iceCount", "iceMinX"}},
        {"< FENCES >", {"fenceCount", "fenceX1"}},
        {"< FLOODLIGHTS >", {"floodlightCount", "floodlightX"}},
        {"< SNOWMACHINES >", {"snowMachineCount", "snowMachineX"}},
        {"< DANGERSIGNS >", {"dangerSignCount", "dangerSignX"}},
        {"< ENEMIES >", {"enemyCount", "enemyStartX"}},
        {"< PATHNODES >", {"pathNodeCount", "pathNodeX"}},
        {"< BANNERS >", {"bannerCount", "bannerX"}},
        {"< FINISH >", {"finishCount", "finishX", false}},
    };
    return landing;
}

// Record k of a section, built from its field letters: the first value is
// the record's number, the others the least a field takes.
std::string Record(const LevelSection& section, int k) {
    std::string out;
    for (const char* f = section.fields; *f != '\0'; ++f) {
        if (f != section.fields) out += ",";
        if (*f == 't') {
            out += "\"note\"";
        } else if (*f == 'g') {
            out += "20";
        } else {
            out += f == section.fields ? std::to_string(k) : "0";
        }
    }
    return out;
}

std::string Dumped(const std::string& field, std::optional<int> index = std::nullopt) {
    std::string json, error;
    EXPECT_TRUE(DumpField(G(), field, index, &json, &error)) << field << ": " << error;
    return json;
}

class LevelLimits : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        LoadEverything();
    }
};

TEST_F(LevelLimits, EverySectionAtItsLimitLoadsAndKeepsItsLastRecord) {
    std::ostringstream body;
    for (const LevelSection& section : LevelSections()) {
        body << section.tag << "\n" << section.mostRecords << "\n";
        for (int k = 1; k <= section.mostRecords; ++k) body << Record(section, k) << "\n";
    }
    LoadLevelText("Full.lvl", LevelText(body.str()));
    int checked = 0;
    for (const LevelSection& section : LevelSections()) {
        auto landing = Landing().find(section.tag);
        if (landing == Landing().end()) continue;  // a section that builds no table of its own
        const SectionFields& fields = landing->second;
        std::optional<int> last;
        if (fields.table) last = section.mostRecords;
        EXPECT_EQ(Dumped(fields.countField), std::to_string(section.mostRecords)) << section.tag;
        EXPECT_EQ(Dumped(fields.firstField, last), std::to_string(section.mostRecords)) << section.tag << ": the last record";
        ++checked;
    }
    EXPECT_EQ(checked, static_cast<int>(Landing().size())) << "every object section is in the level";
}

}  // namespace
