#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <type_traits>

#include "state/game_state.h"
#include "state/state_fields.h"

namespace {

using S = GameState;

// The record's types are the game's: Integer 16 bits, Long 32 bits, Single a float.
static_assert(std::is_same_v<decltype(S::menuChoice), int16_t>);
static_assert(std::is_same_v<decltype(S::screenCenterX), int32_t>);
static_assert(std::is_same_v<decltype(S::capturedKey), int32_t>);
static_assert(std::is_same_v<decltype(S::mouseWheel), int32_t>);
static_assert(std::is_same_v<decltype(S::TimeElapsed), float>);
static_assert(std::is_same_v<decltype(S::Slope), float>);
static_assert(std::is_same_v<decltype(S::airborne), bool>);
static_assert(std::is_same_v<decltype(S::currentAnim), std::string>);
static_assert(std::is_same_v<decltype(S::riderModel), ModelActor>);
static_assert(std::is_same_v<decltype(S::terrainPick), CollisionResult>);
static_assert(std::is_same_v<decltype(S::sunLight), LightDescription>);
static_assert(std::is_same_v<decltype(S::sprayOrigin), Vector>);
static_assert(std::is_same_v<decltype(S::sndBoard(0)), Sound2D&>);
static_assert(std::is_same_v<decltype(S::sndBlower), Sound3D>);
static_assert(std::is_same_v<decltype(S::enemyHealth(0)), int16_t&>);
static_assert(std::is_same_v<decltype(S::enemies(1).aimDistance), float>);
static_assert(std::is_same_v<decltype(S::plumeKind(0)), std::string&>);
static_assert(std::is_same_v<decltype(S::bannerActor(0)), Actor&>);

class GameStateTest : public ::testing::Test {
protected:
    void SetUp() override { ResetGameStateForTests(); }
};

TEST_F(GameStateTest, EveryFieldOfTheRecordIsReachableByNameOnce) {
    std::vector<std::string> names = FieldNames();
    std::set<std::string> unique(names.begin(), names.end());
    EXPECT_EQ(unique.size(), names.size()) << "a field is listed twice";
    for (const char* name : {"dataPath", "TimeElapsed", "Slope", "savedKeys", "weaponDamage", "aimedEnemy",
                             "treeMesh", "sprayOrigin", "effectLight", "musicChangeTime", "nearestNodeDistance"}) {
        EXPECT_TRUE(unique.count(name)) << name;
    }
}

// Every leaf of a dumped value is zero, False, "" or no object.
bool AllBlank(const nlohmann::json& value) {
    if (value.is_array() || value.is_object()) {
        for (const auto& item : value) {
            if (!AllBlank(item)) return false;
        }
        return true;
    }
    return value.is_null() || value == 0 || value == false || value == "";
}

// A fresh record is all zero, False, "" and no object: every start value other
// than those is put in place by the start-up procedures, not by the record.
// Each dump must also be valid JSON.
TEST_F(GameStateTest, FreshRecordHoldsOnlyZeroFalseEmptyAndNoObject) {
    for (const std::string& name : FieldNames()) {
        std::string json, error;
        ASSERT_TRUE(DumpField(G(), name, std::nullopt, &json, &error)) << name << ": " << error;
        nlohmann::json value = nlohmann::json::parse(json, nullptr, false);
        ASSERT_FALSE(value.is_discarded()) << name << " dumps as invalid JSON: " << json;
        EXPECT_TRUE(AllBlank(value)) << name << " starts as " << json;
    }
}

TEST_F(GameStateTest, StartValuesOfTheGameAreNotInTheRecordItself) {
    const GameState& g = G();
    EXPECT_EQ(g.levelFile, "");
    EXPECT_EQ(g.currentAnim, "");
    EXPECT_EQ(g.health, 0.0f);
    EXPECT_EQ(g.screenCenterX, 0);
    EXPECT_EQ(g.enemyHealth(1), 0);
    EXPECT_EQ(g.plumeKind(9), "");
    EXPECT_FALSE(g.trickScored);
    EXPECT_FALSE(g.riderModel.Exists());
    EXPECT_FALSE(g.treeMesh(800).Exists());
}

// Procedures hold the record by reference (auto& g = G()); a reset must
// renew the record they hold, not put another one beside it.
TEST_F(GameStateTest, TheResetRenewsTheRecordEveryHolderSees) {
    GameState& held = G();
    held.riderX = 12.5f;
    held.plumeKind(3) = "smoke";
    held.savedKeys(12) = 57;
    ResetGameStateForTests();
    EXPECT_EQ(&G(), &held);
    EXPECT_EQ(held.riderX, 0.0f);
    EXPECT_EQ(held.plumeKind(3), "");
    EXPECT_EQ(held.savedKeys(12), 0);
}

}  // namespace
