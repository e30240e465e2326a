/*
 * Turns the records of a level file into world objects and numbers in the shared game state. A tag
 * is looked up in the section table, and the function of its entry then takes that section's
 * values from the reader one after another, so the order of the read calls is the file format
 * itself. Object records are numbered from 1; where a section copies a template, the template sits
 * in slot 0 and must be loaded first. In the readers shown here a count rises only once its record
 * is complete, so it covers no half-built object.
 */
#include "world/level_sections.h"

#include <array>
#include <cmath>
#include <string>

#include "state/game_state.h"
#include "state/numbers.h"
#include "world/finish_gate.h"
#include "world/course_info.h"
#include "world/level_reader.h"

namespace {

int Texture(const char* name) { return EngineGlobals::GetTexture(name); }
int Master() { return EngineGlobals::GetMaterial("master"); }
// Builds the name a failure message shows: "tree", 3 and "z" give "the tree 3's z", which tells a
// modder the record as well as the value.
std::string Field(const char* record, int k, const char* field) {
    return std::string("the ") + record + " " + std::to_string(k) + "'s " + field;
}

// A copy of the empty tree template is an empty mesh. It is made afresh so
// that tree 800, which shares its slot with the template, cannot take the
// template away with it when the next level removes the old trees.
Mesh EmptyTree() { return G().scene.CreateMesh(""); }

// The file gives only place and kind; size and lean come from the random sequence. Adding or
// removing a draw here changes the ones that follow, for later trees and for banners too.
void ReadTrees(LevelReader& file, int count) {
    auto& g = G();
    for (int k = 1; k <= count; ++k) {
        g.trees(k).x = file.ReadSingle(Field("tree", k, "x"));
        g.trees(k).y = file.ReadSingle(Field("tree", k, "y"));
        g.trees(k).z = file.ReadSingle(Field("tree", k, "z"));
        g.trees(k).kind = file.ReadInteger(Field("tree", k, "kind"));
        float x = g.trees(k).x, y = g.trees(k).y, z = g.trees(k).z;
        // With draws from 0 up to 1, s lies between 1 and 3. A draw of 0.5 gives s = 2, so a kind
        // 1 pine becomes 360 wide and 180 high.
        float s = 2 * Rnd() + 1;
        // A reference to the slot itself: the assignments in the switch replace the mesh stored
        // there, and the material and transparency set after the switch reach whichever mesh was
        // chosen.
        Mesh& tree = g.treeMesh(k);
        switch (g.trees(k).kind) {
            case 0:
                tree = g.treeMesh(0).Duplicate();
                tree.SetScale(15 * s, 15 * s, 15 * s);
                tree.SetPosition(x, y, z);
                // About one modelled pine in four leans, by up to 0.3 radians (some 17 degrees)
                // either way on each axis. The others keep the rotation they were copied with.
                if (Int(Rnd() * 4) == 0) {
                    float leanX = (2 * Rnd() - 1) * 0.3f;
                    float leanZ = (2 * Rnd() - 1) * 0.3f;
                    tree.SetRotation(leanX, 0, leanZ);
                }
                break;
            case 1:
            case 2: {
                bool big = g.trees(k).kind == 1;
                int texture = Texture(big ? "flatpine1" : "flatpine2");
                float half = (big ? 90 : 20) * s, height = (big ? 90 : 25) * s;
                tree = EmptyTree();
                // Two upright walls cross at the trunk, so the flat picture does not vanish when
                // seen edge-on. Both start 10 below the recorded height.
                tree.AddWall(texture, x - half, z, x + half, z, height, y - 10, 1, 1);
                tree.AddWall(texture, x, z - half, x, z + half, height, y - 10, 1, 1);
                break;
            }
            case 3:
            case 4: {
                // The order of sizes is the reverse of the flat pines: there the lower kind, 1, is
                // the big one, here the higher kind, 4, is.
                bool big = g.trees(k).kind == 4;
                float side = (big ? 300 : 120) * s;
                tree = g.scene.CreateBillboard({.texture = Texture(big ? "baretree2" : "baretree1"),
                                                .position = {x, y - 5, z},
                                                .width = side,
                                                .height = side,
                                                .facing = BillboardFacing::kUpright});
                break;
            }
            default:
                // An unknown kind shows nothing but still holds a mesh, so the
                // next level's removal and every per-tree call find one.
                tree = EmptyTree();
                break;
        }
        tree.SetMaterial(Master());
        tree.SetTransparency({.alphaTest = true, .alphaReference = 128, .blended = true});
        // A section of 0 records never gets here and leaves treeCount as it was.
        g.treeCount = static_cast<int16_t>(k);
    }
}

// All patches go into the one shared ice mesh rather than a mesh each; the bounds and height kept
// per patch are what tells them apart afterwards.
void ReadIce(LevelReader& file, int count) {
    auto& g = G();
    int texture = Texture("icealpha");
    for (int k = 1; k <= count; ++k) {
        float x1 = g.icePlatforms(k).minX = file.ReadSingle(Field("ice patch", k, "x1"));
        float z1 = g.icePlatforms(k).minZ = file.ReadSingle(Field("ice patch", k, "z1"));
        float x2 = g.icePlatforms(k).maxX = file.ReadSingle(Field("ice patch", k, "x2"));
        float z2 = g.icePlatforms(k).maxZ = file.ReadSingle(Field("ice patch", k, "z2"));
        float y = g.icePlatforms(k).top = file.ReadSingle(Field("ice patch", k, "y"));
        // One repeat of the picture per 1000 units. A patch from x 0 to x 2000 gives -2: the size
        // is the number of repeats, the sign their direction.
        float repeatX = (x1 - x2) / 1000, repeatZ = (z1 - z2) / 1000;
        // Each patch is two sheets 5 units apart, the lower added first. The upper one lies at the
        // height stored as the patch's top.
        g.iceMesh.AddFloor(texture, x1, z1, x2, z2, y - 5, repeatX, repeatZ);
        g.iceMesh.AddFloor(texture, x1, z1, x2, z2, y, repeatX, repeatZ);
        g.iceCount = static_cast<int16_t>(k);
    }
    g.iceMesh.SetMaterial(Master());
}

void ReadFences(LevelReader& file, int count) {
    auto& g = G();
    for (int k = 1; k <= count; ++k) {
        g.fences(k).x1 = file.ReadSingle(Field("fence", k, "x1"));
        g.fences(k).y1 = file.ReadSingle(Field("fence", k, "y1"));
        g.fences(k).z1 = file.ReadSingle(Field("fence", k, "z1"));
        g.fences(k).x2 = file.ReadSingle(Field("fence", k, "x2"));
        g.fences(k).y2 = file.ReadSingle(Field("fence", k, "y2"));
        g.fences(k).z2 = file.ReadSingle(Field("fence", k, "z2"));
        g.fences(k).repeat = file.ReadSingle(Field("fence", k, "texture repeat"));
        g.fences(k).kind = file.ReadInteger(Field("fence", k, "kind"));
        int kind = g.fences(k).kind;
        // The stored heights change too, not just the drawn ones, so later readers of the fence
        // see the sunk values. A y1 of 100 becomes 96, and the top edge there is at 176.
        if (kind == 1) {
            // The high wooden fence is sunk a little into the snow.
            g.fences(k).y1 -= 4;
            g.fences(k).y2 -= 4;
        }
        // Any other kind is still stored and counted but adds nothing to the fence mesh.
        if (kind == 0 || kind == 1) {
            int texture = Texture(kind == 0 ? "fenceloworange" : "fencehighwood");
            float h = kind == 0 ? 20.0f : 80.0f;
            float x1 = g.fences(k).x1, y1 = g.fences(k).y1, z1 = g.fences(k).z1;
            float x2 = g.fences(k).x2, y2 = g.fences(k).y2, z2 = g.fences(k).z2;
            // Each end brings its own bottom and top, so a fence between ends of different height
            // slopes with them while staying equally high.
            g.fenceMesh.AddQuad(texture, {x1, y1, z1}, {x1, y1 + h, z1}, {x2, y2, z2}, {x2, y2 + h, z2},
                                g.fences(k).repeat, -1.0f);
        }
        g.fenceCount = static_cast<int16_t>(k);
    }
    g.fenceMesh.SetMaterial(Master());
}

void ReadFloodlights(LevelReader& file, int count) {
    auto& g = G();
    for (int k = 1; k <= count; ++k) {
        float x = g.floodlights(k).x = file.ReadSingle(Field("floodlight", k, "x"));
        float y = g.floodlights(k).y = file.ReadSingle(Field("floodlight", k, "y"));
        float z = g.floodlights(k).z = file.ReadSingle(Field("floodlight", k, "z"));
        float angle = g.floodlights(k).angle = file.ReadSingle(Field("floodlight", k, "angle"));
        // The file's angle is in radians. It is turned into degrees, taken from 90 and turned
        // back: 0 gives a quarter turn, and half of pi gives about 0.
        float turn = MathLib::DegToRad(90 - angle * 180 / kRoundedPi);
        g.floodlights(k).poleMesh = g.floodlights(0).poleMesh.Duplicate();
        g.floodlights(k).poleMesh.SetPosition(x, y, z);
        g.floodlights(k).poleMesh.SetRotation(0, turn, 0);
        // The lamp is a mesh apart from its pole so its material can change alone, as when a new
        // run lights it again. Both need the same place and turn to stay together.
        g.floodlights(k).lampMesh = g.floodlights(0).lampMesh.Duplicate();
        g.floodlights(k).lampMesh.SetPosition(x, y, z);
        g.floodlights(k).lampMesh.SetRotation(0, turn, 0);
        g.floodlightCount = static_cast<int16_t>(k);
    }
}

void ReadSnowMachines(LevelReader& file, int count) {
    auto& g = G();
    for (int k = 1; k <= count; ++k) {
        float x = g.snowMachines(k).x = file.ReadSingle(Field("snow machine", k, "x"));
        float y = g.snowMachines(k).y = file.ReadSingle(Field("snow machine", k, "y"));
        float z = g.snowMachines(k).z = file.ReadSingle(Field("snow machine", k, "z"));
        float angle = g.snowMachines(k).angle = file.ReadSingle(Field("snow machine", k, "angle"));
        Mesh& machine = g.snowMachines(k).mesh = g.snowMachines(0).mesh.Duplicate();
        machine.SetPosition(x, y, z);
        // Here the file's angle is in degrees, unlike a floodlight's, and is used without an
        // offset.
        machine.SetRotation(0, MathLib::DegToRad(angle), 0);
        machine.EnableCollision(true);  // shots can hit it
        g.snowMachineCount = static_cast<int16_t>(k);
    }
}

void ReadDangerSigns(LevelReader& file, int count) {
    auto& g = G();
    int texture = Texture("dangersign");
    for (int k = 1; k <= count; ++k) {
        float x = g.dangerSigns(k).x = file.ReadSingle(Field("danger sign", k, "x"));
        float y = g.dangerSigns(k).y = file.ReadSingle(Field("danger sign", k, "y"));
        float z = g.dangerSigns(k).z = file.ReadSingle(Field("danger sign", k, "z"));
        Mesh& sign = g.dangerSignMesh(k) = g.scene.CreateBillboard(
            {.texture = texture, .position = {x, y, z}, .width = 32, .height = 32, .facing = BillboardFacing::kUpright});
        // The sign writes no depth, so the see-through parts of its square do not hide what is
        // drawn behind it later.
        sign.SetTransparency({.depthWrite = false, .blended = true});
        sign.SetColor(EngineGlobals::RGBA(1, 1, 1, 1));
        g.dangerSignCount = static_cast<int16_t>(k);
    }
}

// Stores where each enemy starts and what it carries. No model is made here; the enemy models are
// loaded by set, not by enemy.
void ReadEnemies(LevelReader& file, int count) {
    auto& g = G();
    for (int k = 1; k <= count; ++k) {
        g.enemies(k).startX = file.ReadSingle(Field("enemy", k, "x"));
        // The stored start is 3 lower than the file's y.
        g.enemies(k).startY = file.ReadSingle(Field("enemy", k, "y")) - 3;
        g.enemies(k).startZ = file.ReadSingle(Field("enemy", k, "z"));
        // These two values are checked for their type and dropped. The calls must stay, or the
        // weapon would be read from the fourth value and every later record would be out of step.
        file.ReadSingle(Field("enemy", k, "fourth value"));
        file.ReadInteger(Field("enemy", k, "fifth value"));
        int16_t weapon = file.ReadInteger(Field("enemy", k, "weapon"));
        // The weapon indexes the gun tables: a bad one would end a run later,
        // far from the line that is wrong.
        if (weapon != 0 && weapon != 1)
            file.Fail("expected 0 (pistol) or 1 (uzi) for " + Field("enemy", k, "weapon") + ", found \"" +
                      std::to_string(weapon) + "\"");
        g.enemies(k).weapon = weapon;
        g.enemyCount = static_cast<int16_t>(k);
    }
}

void ReadPathNodes(LevelReader& file, int count) {
    auto& g = G();
    for (int k = 1; k <= count; ++k) {
        g.pathNodes(k).x = file.ReadSingle(Field("path node", k, "x"));
        g.pathNodes(k).z = file.ReadSingle(Field("path node", k, "z"));
        g.pathNodes(k).heading = file.ReadSingle(Field("path node", k, "heading"));
        g.pathNodeCount = static_cast<int16_t>(k);
    }
}

void ReadBanners(LevelReader& file, int count) {
    auto& g = G();
    for (int k = 1; k <= count; ++k) {
        float x = g.banners(k).x = file.ReadSingle(Field("banner", k, "x"));
        float y = g.banners(k).y = file.ReadSingle(Field("banner", k, "y"));
        float z = g.banners(k).z = file.ReadSingle(Field("banner", k, "z"));
        float angle = g.banners(k).angle = file.ReadSingle(Field("banner", k, "angle"));
        g.banners(k).picture = file.ReadInteger(Field("banner", k, "picture"));
        Actor& banner = g.bannerActor(k) = g.bannerActor(0).Duplicate("banner" + std::to_string(k));
        // The angle is stored in degrees as read; only this local copy is in radians.
        float a = MathLib::DegToRad(angle);
        banner.SetPosition(x, y, z);
        banner.SetRotation(0, a, 0);
        // Banners wave out of step with each other.
        banner.SetAnimationSpeed(static_cast<float>(Int(Rnd() * 500) + 700));
        banner.SetCurrentFrame(static_cast<float>(Int(Rnd() * 34) + 1));
        // The picture number is part of the texture's name: picture 3 uses "banner3". It goes on
        // texture slot 1, the post's wood on slot 0.
        banner.SetTexture(EngineGlobals::GetTexture("banner" + std::to_string(g.banners(k).picture)), 1);
        banner.SetTexture(Texture("woodpost"), 0);
        banner.SetMaterial(Master());
        // The banner's two ends, 45 units either side of its centre. At angle 0 they are x + 45
        // and x - 45; at 90 degrees end A is at z - 45 and end B at z + 45.
        g.banners(k).endAX = x + std::cos(-a) * 45;
        g.banners(k).endAZ = z + std::sin(-a) * 45;
        g.banners(k).endBX = x - std::cos(-a) * 45;
        g.banners(k).endBZ = z - std::sin(-a) * 45;
        g.bannerCount = static_cast<int16_t>(k);
    }
}

// What the level list tells of the course; nothing in the world depends on it.
void ReadCourse(LevelReader& file, int count) {
    auto& g = G();
    CourseInfoRecords info = ReadCourseInfoRecords(file, count);
    // The state is written only after all the records have been read, so a failure thrown while
    // reading leaves the previous course details whole.
    g.courseName = info.name;
    g.courseSeed = info.seed;
    g.courseGrade = static_cast<int16_t>(info.grade);
}

// The field letters must match the reads of the function beside them: "sssi" for trees is three
// Singles and an Integer. The level list checks by the letters alone, so a change to one needs the
// other. Where records are stored by number, the limit must also fit the arrays they go into.
constexpr std::array<LevelSection, 11> kSections{{
    {"< TREES >", 800, "sssi", ReadTrees},
    {"< ICE >", 100, "sssss", ReadIce},
    {"< FENCES >", 500, "sssssssi", ReadFences},
    {"< FLOODLIGHTS >", 100, "ssss", ReadFloodlights},
    {"< SNOWMACHINES >", 50, "ssss", ReadSnowMachines},
    {"< DANGERSIGNS >", 30, "sss", ReadDangerSigns},
    {"< ENEMIES >", 50, "ssssiw", ReadEnemies},
    {"< PATHNODES >", 500, "sss", ReadPathNodes},
    {"< BANNERS >", 50, "ssssi", ReadBanners},
    {"< FINISH >", 1, "ssssg", ReadFinishGate},
    {kCourseInfoTag, kMostCourseInfoRecords, "tt", ReadCourse},
}};

}  // namespace

std::span<const LevelSection> LevelSections() { return kSections; }

// Compares the whole text, so "<TREES>" without its inner spaces finds nothing. The pointer leads
// into the constant table and stays valid for the whole program.
const LevelSection* FindLevelSection(const std::string& tag) {
    for (const LevelSection& s : kSections)
        if (tag == s.tag) return &s;
    return nullptr;
}
