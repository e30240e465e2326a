// The contents of one level file, record by record, as the game reads it.
#pragma once

#include <string>
#include <vector>

namespace designer {

// The most records of each section the game's tables hold.
constexpr int kMaxTrees = 800;
constexpr int kMaxIce = 100;
constexpr int kMaxFences = 500;
constexpr int kMaxFloodlights = 100;
constexpr int kMaxSnowMachines = 50;
constexpr int kMaxDangerSigns = 30;
constexpr int kMaxEnemies = 50;
constexpr int kMaxPathNodes = 500;
constexpr int kMaxBanners = 50;
constexpr int kMaxFinishGates = 1;

// Below this light level a level is dark: its floodlights shine, can be shot
// out and are drawn by their distance, and its pictures show dusk.
constexpr float kDarkBelow = 0.7f;
inline bool IsDarkLevel(float lightLevel) { return lightLevel < kDarkBelow; }

enum TreeKind { kPine3D = 0, kFlatPine = 1, kSmallFlatPine = 2, kBareTree = 3, kBigBareTree = 4 };
enum FenceKind { kLowOrangeFence = 0, kHighWoodFence = 1 };
enum EnemyWeapon { kPistol = 0, kUzi = 1 };
enum BannerPicture { kStartBanner = 1, kCheckpointBanner = 2, kFinishBanner = 3 };

struct TreeRecord { float x, y, z; int kind; };
// x1 < x2 and z1 < z2: the game only sees a point inside when it lies strictly between.
struct IceRecord { float x1, z1, x2, z2, y; };
struct FenceRecord { float x1, y1, z1, x2, y2, z2, repeat; int kind; };
struct FloodlightRecord { float x, y, z, angle; };      // angle in radians, the way it shines
struct SnowMachineRecord { float x, y, z, angle; };     // degrees: 0, 90, 180 or 270
struct DangerSignRecord { float x, y, z; };
struct EnemyRecord { float x, y, z; int weapon; };
struct PathNodeRecord { float x, z, heading; };         // heading 0 is +z, pi/2 is +x
struct BannerRecord { float x, y, z, angle; int picture; };  // angle in degrees
// The gate's centre on the snow, the heading a rider crosses it along (as the
// start heading) and the distance between its two posts.
struct FinishRecord { float x, y, z, heading, width; };

// The optional "< COURSE >" section: what the level list shows of a course.
struct CourseInfo {
    std::string name, description;  // plain text: no double quotes or line breaks
    int grade = 0;                   // 1 gentle to 5 expert
    float length = 0;                // along the racing line from the start to the finish banner
    float seconds = 0;               // a good rider's time for it
    std::string seed;                // the seed text of a course designed from one, any bytes
};
constexpr int kMaxCourseInfoRecords = 32;

struct LevelFile {
    std::string mapName;
    CourseInfo info;  // written when it has a name
    float lightLevel = 1.0f;
    int skyType = 1;
    bool snowfall = false;
    float startX = 0, startY = 0, startZ = 0, startHeading = 0;

    std::vector<TreeRecord> trees;
    std::vector<IceRecord> ice;
    std::vector<FenceRecord> fences;
    std::vector<FloodlightRecord> floodlights;
    std::vector<SnowMachineRecord> snowMachines;
    std::vector<DangerSignRecord> dangerSigns;
    std::vector<EnemyRecord> enemies;
    std::vector<PathNodeRecord> pathNodes;
    std::vector<BannerRecord> banners;
    std::vector<FinishRecord> finish;  // none, or the one gate
};

// The file's text: header, start record, the course's information, every
// non-empty section, "< END >".
std::string FormatLevelFile(const LevelFile& level);

// A seed text as the "< COURSE >" section stores it: printable ASCII stays,
// '%', '"', '<', '>' and every other byte become %XX, so any text survives
// a quoted value and never reads as a section tag.
std::string EncodeSeedText(const std::string& seed);
// The seed text back; a malformed %XX stays as it is.
std::string DecodeSeedText(const std::string& stored);

}  // namespace designer
