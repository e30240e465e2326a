// A level may fill every section up to the count the loader allows, and each
// record then has its place in the record's tables: the last one is there by
// its script name, as `dump treeX(800)` reads it.
#include <map>
#include <sstream>
#include <string>

#include "frame/game_state.h"
#include "frame/state_fields.h"
#include "world/level_sections.h"
#include "world_fixture.h"

namespace {

// One record of each section: its first value is the record's number, the
// others are whatever keeps the record cheap to build (an unknown tree kind,
// a fence kind that draws nothing).
struct SectionRecords {
    const char* rest;        // the values after the first
    const char* countField;  // the record's count of the section
    const char* firstField;  // the table the first value lands in
};

const std::map<std::string, SectionRecords>& Sections() {
    static const std::map<std::string, SectionRecords> sections{
        {"< TREES >", {",10,20,9", "treeCount", "treeX"}},
        {"< ICE >", {",0,10,10,5", "iceCount", "iceMinX"}},
        {"< FENCES >", {",0,0,10,0,0,1,2", "fenceCount", "fenceX1"}},
        {"< FLOODLIGHTS >", {",0,0,0", "floodlightCount", "floodlightX"}},
        {"< SNOWMACHINES >", {",0,0,0", "snowMachineCount", "snowMachineX"}},
        {"< DANGERSIGNS >", {",0,0", "dangerSignCount", "dangerSignX"}},
        {"< ENEMIES >", {",0,0,0,0,1", "enemyCount", "enemyStartX"}},
        {"< PATHNODES >", {",0,0", "pathNodeCount", "pathNodeX"}},
        {"< BANNERS >", {",0,0,0,1", "bannerCount", "bannerX"}},
    };
    return sections;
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
        ASSERT_TRUE(Sections().count(section.tag)) << "a record for " << section.tag;
        body << section.tag << "\n" << section.mostRecords << "\n";
        for (int k = 1; k <= section.mostRecords; ++k) body << k << Sections().at(section.tag).rest << "\n";
    }
    LoadLevelText("Full.lvl", LevelText(body.str()));
    for (const LevelSection& section : LevelSections()) {
        const SectionRecords& records = Sections().at(section.tag);
        EXPECT_EQ(Dumped(records.countField), std::to_string(section.mostRecords)) << section.tag;
        EXPECT_EQ(Dumped(records.firstField, section.mostRecords), std::to_string(section.mostRecords))
            << section.tag << ": the last record";
    }
}

}  // namespace
