// The .hmi reader: the grid as written, and every malformed file refused
// with its reason.
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/loaders/hmi_heightmap.h"
#include "world_fixture.h"

namespace {

// Builds small height map files byte by byte and gives them to the reader: one good grid, then a
// row of broken files. Header and Samples make the bytes, and the cases overwrite one file at
// Path. A refusal is checked by the return value and by a piece of the error text.
class HmiTest : public WorldTest {
protected:
    std::string Path() { return dataFolder + "Maps/t.hmi"; }
    // The four letters and three 32-bit numbers make 16 bytes, copied in the byte order of the
    // machine.
    static std::string Header(uint32_t width, uint32_t depth, uint32_t reserved = 0) {
        std::string s = "HMI1";
        for (uint32_t v : {width, depth, reserved}) s.append(reinterpret_cast<const char*>(&v), 4);
        return s;
    }
    static std::string Samples(std::initializer_list<float> values) {
        std::string s;
        for (float v : values) s.append(reinterpret_cast<const char*>(&v), 4);
        return s;
    }
};

TEST_F(HmiTest, SamplesAreReadRowByRow) {
    WriteFile("Maps/t.hmi", Header(3, 2) + Samples({0, 1, 2, 10, 11, 12.5f}));
    eng::HeightMapData map;
    std::string error;
    ASSERT_TRUE(eng::ReadHmiHeightMap(Path(), &map, &error)) << error;
    EXPECT_EQ(map.width, 3);
    EXPECT_EQ(map.depth, 2);
    // A sample's index is row * width + column, so row 1, column 2 is 5, the last of six.
    EXPECT_FLOAT_EQ(map.heights[1 * 3 + 2], 12.5f);
    EXPECT_FLOAT_EQ(map.heights[1], 1);
}

TEST_F(HmiTest, MalformedFilesAreRefusedWithTheReason) {
    // NaN compares false with any limit, so a plain "larger than" check would let it through.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A 2 x 2 map needs 16 + 4 * 4 = 32 bytes; three samples make 28 and five make 36.
    const std::pair<std::string, const char*> cases[] = {
        {Header(2, 2) + Samples({0, 0, 0}), "needs 32"},
        {Header(2, 2) + Samples({0, 0, 0, 0, 0}), "the file is 36 bytes"},
        {Header(2, 2, 5) + Samples({0, 0, 0, 0}), "reserved"},
        {Header(1, 4) + Samples({0, 0, 0, 0}), "at least 2 x 2"},
        {"HMI2" + Header(2, 2).substr(4) + Samples({0, 0, 0, 0}), "not an HMI1"},
        {Header(2, 2) + Samples({0, nan, 0, 0}), "sample 1, 0 is not a number"},
        {"HM", "not an HMI1"},
        // 16 + w * d * 4 is 16 again in 64 bits: the size alone must not pass.
        {Header(0x80000000u, 0x80000000u), "more than the 67108864 samples a map may have"},
        {Header(0x40000000u, 4), "more than the 67108864 samples"},
        {Header(2, 2) + Samples({0, 3e38f, 0, 0}), "sample 1, 0 is 3e+38, beyond the 100000 a height may be"},
        {Header(2, 2) + Samples({0, 0, -100001, 0}), "sample 0, 1 is -100001, beyond"},
    };
    for (const auto& [bytes, reason] : cases) {
        WriteFile("Maps/t.hmi", bytes);
        // A fresh error string keeps the reason of the case before from satisfying the search.
        eng::HeightMapData map;
        std::string error;
        EXPECT_FALSE(eng::ReadHmiHeightMap(Path(), &map, &error)) << reason;
        EXPECT_NE(error.find(reason), std::string::npos) << error;
    }
}

}  // namespace
