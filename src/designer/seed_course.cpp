/*
 * Turns a seed text and a grade into the four files of a course. The text is hashed, and hash and
 * grade together start one generator whose draws fill a recipe; DesignCourse lays out the level
 * from it, and the encoders turn the result into bytes. Grade ranges come first, then a sky, then
 * a character that overrides some of the values already drawn. Since all draws come from one
 * sequence, adding, removing or reordering one changes every value drawn after it.
 */
#include "seed_course.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "designer.h"
#include "level_rng.h"

namespace designer {
namespace {

// What a grade asks of a course: ranges a seed picks from.
struct GradeRanges {
    // Rows of kGrades fill these fields by position, so a field added or moved here must be added
    // or moved in each row too.
    float lengthLo, lengthHi, fallLo, fallHi, narrowLo, narrowHi, wideLo, wideHi;
    int kickersLo, kickersHi, rollersLo, rollersHi, stepsLo, stepsHi, dropsLo, dropsHi;
    float kickerScaleLo, kickerScaleHi;
    int enemiesLo, enemiesHi, perchesLo, perchesHi;
    float uziShare;
};

// One row per grade, read at grade - 1: grade 3 gets lengths from 21000 to 25000. Equal ends, such
// as 3, 3 for grade 1's kickers, fix the value.
constexpr GradeRanges kGrades[] = {
    {13500, 16000, 7.8f, 8.8f, 250, 280, 360, 400, 3, 3, 1, 2, 1, 1, 0, 0, 1.0f, 1.0f, 15, 16, 2, 2, 0.2f},
    {17000, 22000, 8.0f, 10.0f, 220, 260, 330, 400, 3, 5, 2, 3, 1, 2, 0, 1, 1.0f, 1.0f, 16, 20, 3, 3, 0.35f},
    {21000, 25000, 9.5f, 11.0f, 180, 220, 300, 340, 4, 6, 2, 4, 1, 3, 1, 1, 1.0f, 1.1f, 20, 26, 3, 5, 0.4f},
    {24000, 29000, 10.5f, 12.0f, 170, 200, 290, 320, 6, 9, 2, 4, 2, 3, 1, 2, 1.1f, 1.25f, 28, 36, 5, 7, 0.5f},
    {29000, 33500, 11.5f, 12.5f, 160, 180, 280, 300, 8, 10, 3, 4, 3, 4, 2, 3, 1.25f, 1.35f, 38, 44, 8, 10, 0.55f},
};

// The order matters: a drawn number from 0 to 4 is cast to this type, and the value also indexes
// kSkies in Describe. Character is tied to its 0 to 6 draw and kCharacters likewise.
enum class Sky { kDay, kDusk, kNight, kFog, kSnowfall };
enum class Character { kPlain, kCanyon, kBowls, kForest, kKickers, kIce, kGuns };

const char* const kFirstWords[] = {"silent", "frozen", "broken", "hidden", "iron",  "glass",  "wolf",
                                   "raven",  "crystal", "thunder", "hollow", "black", "white", "lone",
                                   "storm",  "north",  "copper", "ghost",  "powder", "bitter"};
const char* const kSecondWords[] = {"couloir", "ridge", "gully", "chute", "spine", "basin", "pass",
                                    "glade",   "face",  "bowl",  "run",   "drop",  "line",  "valley",
                                    "cornice", "peak",  "slide", "traverse", "col", "shelf"};

std::string Capitalised(std::string word) {
    if (!word.empty() && word[0] >= 'a' && word[0] <= 'z') word[0] = char(word[0] - 'a' + 'A');
    return word;
}

// N is deduced from the array, so a word list can grow without a change here, though that changes
// which words a given draw picks.
template <class T, size_t N>
const T& Pick(LevelRng& rng, const T (&from)[N]) {
    return from[rng.Next() % N];
}

// The file's name: the seed's letters and digits, the grade and eight hex
// digits of the hash, so two seeds that read alike still get their own files.
std::string FileName(const std::string& seedText, int grade, uint64_t hash) {
    std::string slug;
    for (char c : seedText) {
        char lower = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
        bool plain = (lower >= 'a' && lower <= 'z') || (lower >= '0' && lower <= '9');
        if (plain) {
            slug += lower;
        } else if (!slug.empty() && slug.back() != '-') {
            // A run of other characters becomes a single dash, and none at the start: "  Big --
            // Hill" gives "big-hill". Each byte of a non-ASCII letter counts as such a character.
            slug += '-';
        }
        // The cut at 20 can leave a dash at the end, which is why trimming comes after the loop.
        if (slug.size() >= 20) break;
    }
    while (!slug.empty() && slug.back() == '-') slug.pop_back();
    if (slug.empty()) slug = "seed";
    char tail[32];
    // The upper half of the hash is zero-padded to eight digits. It depends on the text alone, so
    // the grade digit is what separates one text's files at different grades.
    std::snprintf(tail, sizeof tail, "-%d-%08x", grade, unsigned(hash >> 32));
    return slug + tail;
}

std::string Describe(Sky sky, Character character) {
    static const char* const kSkies[] = {"A sunny", "A dusky, floodlit", "A floodlit night", "A foggy",
                                         "A snowy"};
    static const char* const kCharacters[] = {"course", "canyon between tall walls", "run of open bowls",
                                              "forest run", "kicker line", "ice run", "gauntlet of guns"};
    // The counts are the course's own, filled in once it is laid out.
    return std::string(kSkies[int(sky)]) + " " + kCharacters[int(character)] + ": {kickers}, {drops} and {guns}.";
}

}  // namespace

uint64_t SeedHash(const std::string& seedText) {
    uint64_t h = 0xCBF29CE484222325ull;  // FNV-1a
    for (char c : seedText) {
        // The cast keeps bytes above 127 from being sign-extended where char is signed, so a text
        // hashes alike on every platform.
        h ^= uint8_t(c);
        h *= 0x100000001B3ull;
    }
    // A final mix, so seeds one letter apart start their courses far apart.
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    return h;
}

// Gives texts such as "frozen-gully-42", one of 20 * 20 * 90 = 36000, so different bits can yield
// the same text.
std::string RandomSeedText(uint64_t bits) {
    LevelRng rng(bits);
    std::string first = Pick(rng, kFirstWords), second = Pick(rng, kSecondWords);
    return first + "-" + second + "-" + std::to_string(rng.Int(10, 99));
}

CourseRecipe RecipeFromSeed(const std::string& seedText, int grade) {
    // Must come before the table lookup and the file name, so that a grade out of range behaves
    // exactly like the nearest one.
    grade = std::clamp(grade, kEasiestGrade, kHardestGrade);
    const uint64_t hash = SeedHash(seedText);
    // The grade is multiplied out over all 64 bits, so one text draws a different course at each
    // grade.
    LevelRng rng(hash ^ (uint64_t(grade) * 0x9E3779B97F4A7C15ull));
    const GradeRanges& g = kGrades[grade - 1];

    CourseRecipe r;
    r.name = FileName(seedText, grade, hash);
    r.seed = rng.Next();
    r.seedText = seedText;
    r.grade = grade;
    // Rounded to whole hundreds: 14237 becomes 14200.
    r.length = std::round(rng.Range(g.lengthLo, g.lengthHi) / 100) * 100;
    r.gradeDegrees = rng.Range(g.fallLo, g.fallHi);
    r.minHalfWidth = rng.Range(g.narrowLo, g.narrowHi);
    r.maxHalfWidth = rng.Range(g.wideLo, g.wideHi);
    r.meander = rng.Range(450, 850);
    r.kickers = rng.Int(g.kickersLo, g.kickersHi);
    r.kickerScale = rng.Range(g.kickerScaleLo, g.kickerScaleHi);
    r.rollerSets = rng.Int(g.rollersLo, g.rollersHi);
    r.stepDowns = rng.Int(g.stepsLo, g.stepsHi);
    r.drops = rng.Int(g.dropsLo, g.dropsHi);
    r.flats = rng.Int(1, 2);
    // Without drops the chance is not drawn at all, so the draws that follow sit one place earlier
    // in the sequence.
    r.iceLedges = r.drops > 0 && rng.Chance(0.6f) ? 1 : 0;
    r.enemies = rng.Int(g.enemiesLo, g.enemiesHi);
    r.enemyPerches = rng.Int(g.perchesLo, g.perchesHi);
    r.uziShare = g.uziShare;
    r.snowMachines = rng.Int(6, 10);

    Sky sky = Sky(rng.Int(0, 4));
    switch (sky) {
        case Sky::kDay: r.lightLevel = 1.0f, r.skyType = 1; break;
        case Sky::kDusk: r.lightLevel = 0.6f, r.skyType = 1, r.floodlights = true; break;
        case Sky::kNight: r.lightLevel = 0.4f, r.skyType = 2, r.floodlights = true; break;
        case Sky::kFog: r.lightLevel = 0.82f, r.skyType = 0; break;
        case Sky::kSnowfall: r.lightLevel = 0.85f, r.skyType = 1, r.snowfall = true; break;
    }
    // Each course leans one way, never past what its grade allows.
    Character character = Character(rng.Int(0, 6));
    switch (character) {
        // The maximum is derived from the new minimum: 200 becomes 165, since 160 is below the
        // limit, and the maximum 235.
        case Character::kCanyon:
            // Narrow and winding, so its kickers stay small: a long flight
            // that goes straight while the canyon turns ends in its wall.
            r.minHalfWidth = std::max(165.0f, r.minHalfWidth - 40), r.maxHalfWidth = r.minHalfWidth + 70;
            r.bankHeight = 330, r.meander = 850, r.kickerScale = 1.0f;
            r.kickers = std::min(r.kickers, 6);
            break;
        // No grade's maximum exceeds 400, so bowls come out at 420 and 240 at every grade.
        case Character::kBowls:
            // The floor opens and closes every 1600 to 2200 units; by no more
            // than 190 either side, or its edges would run so slant to the
            // line that a rider meets the banks too flat to be sent back.
            r.maxHalfWidth = std::max(r.maxHalfWidth, 420.0f), r.minHalfWidth = r.maxHalfWidth - 180;
            r.widthSwingMin = 1600, r.widthSwingMax = 2200, r.bowlDepth = 22;
            break;
        case Character::kForest:
            r.insideTrees = 240, r.outsideTrees = 560, r.insideTreesFrom = 0;
            break;
        case Character::kKickers:
            // Many kickers want room to land beside the line.
            r.kickers += 4, r.rollerSets = 1, r.flats = 1;
            r.minHalfWidth = std::max(r.minHalfWidth, 210.0f), r.maxHalfWidth = std::max(r.maxHalfWidth, 320.0f);
            r.kickerScale = std::min(r.kickerScale, 1.2f), r.meander = std::min(r.meander, 650.0f);
            break;
        case Character::kIce:
            // At grade 3 this asks for 14 sheets. At least one drop is forced, and the ledge count
            // follows the drops, replacing the earlier chance.
            r.iceSheets = 8 + 2 * grade, r.drops = std::max(r.drops, 1), r.iceLedges = r.drops;
            break;
        case Character::kGuns:
            // The cap bites at the top: grade 5 starts from at least 38, and 18 more would make
            // 56, so it gets 44.
            r.enemies = std::min(r.enemies + 8 + 2 * grade, 44), r.enemyPerches += 2, r.uziShare += 0.15f;
            break;
        case Character::kPlain: break;
    }
    // The two words are drawn in separate statements, which fixes their order. They come last, so
    // editing the word lists leaves the rest of the recipe alone.
    std::string first = Capitalised(Pick(rng, kFirstWords));
    r.title = first + " " + Capitalised(Pick(rng, kSecondWords));
    r.description = Describe(sky, character);
    return r;
}

std::vector<CourseFile> DesignSeedCourse(const std::string& seedText, int grade) {
    GeneratedLevel g = DesignCourse(RecipeFromSeed(seedText, grade));
    // A reference into g, which must therefore stay alive and unmoved until the last path is
    // built.
    const std::string& name = g.level.mapName;
    std::string text = FormatLevelFile(g.level);
    std::vector<CourseFile> files;
    files.push_back({"Levels/" + name + ".lvl", std::vector<uint8_t>(text.begin(), text.end())});
    files.push_back({"Maps/" + name + ".hmi", EncodeHmi(g.field)});
    files.push_back({"Maps/" + name + "HUD.dds", EncodeDds(kHudMapWidth, kHudMapHeight, g.hud.bgra)});
    files.push_back({"Maps/" + name + "Preview.dds", EncodePictureDds(g.preview)});
    return files;
}

}  // namespace designer
