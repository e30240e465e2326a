/*
 * Draws the panel that describes one row of the level list. DrawCourseInfoPanel lays the ground,
 * then gives the room to the new course form, to an invitation when the row is no course, or to
 * DrawCourse. DrawCourse reads the row's overview and works from the top down: name, facts, light,
 * description, preview and seed, with a short notice instead when the overview carries a problem.
 * Menu lettering is measured and wrapped by CourseInfoLines, while seeds and error texts go
 * through DrawExactText. The preview picture is kept between draws, so an unchanged selection does
 * not load it again.
 */
#include "screens/course_info_panel.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "designer/course_recipe.h"
#include "engine/context.h"
#include "state/game_state.h"
#include "screens/level_list.h"
#include "screens/menu_drawing.h"
#include "screens/menu_text.h"
#include "screens/new_course.h"
#include "world/world.h"

namespace {

constexpr float kTextX = 590, kTextRight = 990;
// These rows depend on each other: three description lines stand at 215, 229 and 243, and a fourth
// at 257 would run into the preview at 259.
constexpr float kNameY = 158, kFactsY = 182, kLightY = 197, kDescriptionY = 215, kLineStep = 14;
constexpr float kPreviewY = 259, kPreviewBottom = 357, kSeedY = 361;
// Characters of the exact text's font a line of the panel holds.
constexpr size_t kExactCharacters = 48;
constexpr float kWordsSize = 12;
// The rider stands about 45 units tall.
constexpr float kUnitsPerMetre = 25;
// Every course's preview is loaded under this one name, so the name alone does not tell whose
// picture it holds; PreviewTexture remembers the file for that.
constexpr const char* kPreviewTexture = "coursepreview";
// Tried in this order, and the first file that exists wins, even if it then fails to load.
constexpr const char* kPreviewEndings[] = {".dds", ".png", ".jpg", ".bmp", ".tga"};

int32_t Colour(float r, float g, float b, float a = 1) { return EngineGlobals::RGBA(r, g, b, a); }
int32_t White() { return Colour(1, 1, 1); }
int32_t Pale() { return Colour(0.75f, 0.85f, 0.95f); }
int32_t Amber() { return Colour(1, 0.76f, 0.23f); }
int32_t Alarm() { return Colour(1, 0.42f, 0.35f); }

// The default also takes any grade outside 1 to 4, but DrawCourse asks only for grades within the
// designer's range.
int32_t GradeColour(int grade) {
    switch (grade) {
        case 1: return Colour(0.45f, 0.9f, 0.45f);
        case 2: return Colour(0.45f, 0.75f, 1);
        case 3: return Colour(1, 0.9f, 0.35f);
        case 4: return Colour(1, 0.6f, 0.25f);
        default: return Colour(1, 0.35f, 0.35f);
    }
}


}  // namespace

// Fills each line greedily, measuring it with the next word added. Runs of spaces count as one,
// empty text gives no lines, and a word wider than the panel is left whole on a line of its own.
// `most` must be at least 1, since the cut writes to the last line kept.
std::vector<std::string> CourseInfoLines(const std::string& text, float size, size_t most) {
    std::vector<std::string> lines;
    std::string line, word;
    auto flush = [&] {
        std::string tried = line.empty() ? word : line + " " + word;
        // An empty line takes its word unmeasured; otherwise an overlong word would push out an
        // empty line before it.
        if (!line.empty() && MenuWordsWidth(tried, size) > kTextRight - kTextX) {
            lines.push_back(line);
            line = word;
        } else {
            line = tried;
        }
        word.clear();
    };
    for (char c : text) {
        if (c == ' ') {
            if (!word.empty()) flush();
        } else {
            word += c;
        }
    }
    // The loop flushes only at a space, so the last word is still waiting here.
    if (!word.empty()) flush();
    if (!line.empty()) lines.push_back(line);
    if (lines.size() > most) {
        lines.resize(most);
        lines.back() += "...";
    }
    return lines;
}

namespace {

std::string Clock(float seconds) {
    int s = static_cast<int>(std::lround(seconds));
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d:%02d", s / 60, s % 60);
    return buf;
}

// Metres are rounded to the nearest ten and kilometres to one decimal: 21100 units are 844 m and
// read "840 m", 30000 units read "1.2 km".
std::string Distance(float units) {
    float metres = units / kUnitsPerMetre;
    char buf[24];
    if (metres >= 1000) {
        std::snprintf(buf, sizeof buf, "%.1f km", metres / 1000);
    } else {
        std::snprintf(buf, sizeof buf, "%d m", static_cast<int>(std::lround(metres / 10) * 10));
    }
    return buf;
}

// The light and weather the header sets, as the list says them.
std::string LightAndWeather(const LevelOverview& o) {
    // The sky type goes before the light level: a dark level reads "dusk" only when its sky is
    // neither night nor fog.
    std::string light = o.skyType == 2 ? "night" : o.skyType == 0 ? "fog" : IsDarkLevel(o.lightLevel) ? "dusk" : "day";
    // Floodlights are named only where it is dark, so a bright day level that has them still reads
    // "day". A dark fog level can read "fog, floodlit".
    if (o.floodlights > 0 && (o.skyType == 2 || IsDarkLevel(o.lightLevel))) light += ", floodlit";
    return o.snowfall ? light + ", snowfall" : light;
}

// The level's preview picture, loaded as the panel's texture when the
// selection moves to another; 0 when the level has none that loads.
int PreviewTexture(const std::string& levelFile, const std::string& mapName) {
    // The file last tried and whether it loaded, kept from one draw to the next.
    static std::string shownFile;
    static bool loaded = false;
    std::string file;
    for (const char* ending : kPreviewEndings) {
        std::string candidate = LevelMapsFolder(levelFile) + mapName + "Preview" + ending;
        // With an error code the check does not throw; a path that cannot be examined counts as
        // absent.
        std::error_code error;
        if (std::filesystem::exists(eng::ResolvePath(candidate), error)) {
            file = candidate;
            break;
        }
    }
    // Leaves the remembered file alone, so going from a course to one without a picture and back
    // need not load again.
    if (file.empty()) return 0;
    int texture = EngineGlobals::GetTexture(kPreviewTexture);
    // A texture of 0 means the name no longer holds a picture, so the same file has to be loaded
    // again.
    if (file != shownFile || texture == 0) {
        std::string problem;
        shownFile = file;
        texture = G().textureFactory.TryLoadTexture(file, kPreviewTexture, 0, &problem);
        loaded = texture != 0;
        if (!loaded) eng::Warn(problem);
    }
    // After a failed load, a picture still found under the shared name belongs to another course
    // and must not be shown.
    return loaded ? texture : 0;
}

void DrawPreview(int texture) {
    auto& g = G();
    float left = SlideX(kTextX - 3), right = SlideX(kTextRight + 1);
    const int32_t rim = Colour(0.36f, 0.78f, 1, 0.6f);
    g.screen2D.DrawTexture(texture, left, kPreviewY, right, kPreviewBottom, -1, -2, -2, -2);
    g.screen2D.DrawLine(left, kPreviewY, right, kPreviewY, rim);
    g.screen2D.DrawLine(right, kPreviewY, right, kPreviewBottom, rim);
    g.screen2D.DrawLine(right, kPreviewBottom, left, kPreviewBottom, rim);
    g.screen2D.DrawLine(left, kPreviewBottom, left, kPreviewY, rim);
}

// The player's own text, every character as typed.
void DrawExactText(const std::string& text, float x, float y, int32_t colour) {
    auto& g = G();
    g.text2D.BeginText();
    g.text2D.DrawText(text, SlideX(x), y, colour, kExactTextFont);
    g.text2D.EndText();
}

void DrawProblem(const std::string& name, const std::string& problem) {
    DrawSlidingMenuWords(ListText(name), kTextX, kNameY, White(), 18);
    DrawSlidingMenuWords("this level cannot be read:", kTextX, kFactsY, Alarm(), kWordsSize);
    // Broken at spaces into lines the exact font fits, a long word cut.
    std::vector<std::string> lines(1);
    for (size_t at = 0; at < problem.size();) {
        size_t space = problem.find(' ', at);
        std::string word = problem.substr(at, space == std::string::npos ? std::string::npos : space - at);
        at = space == std::string::npos ? problem.size() : space + 1;
        while (!word.empty()) {
            // Looked up anew on each pass, because adding a line may move the vector's strings and
            // leave an older reference dangling.
            std::string& line = lines.back();
            size_t room = kExactCharacters - line.size() - (line.empty() ? 0 : 1);
            if (word.size() <= room) {
                line += (line.empty() ? "" : " ") + word;
                word.clear();
            } else if (line.empty()) {
                line = word.substr(0, kExactCharacters);
                word.erase(0, kExactCharacters);
            } else {
                lines.emplace_back();
            }
        }
    }
    float y = kLightY;
    for (const std::string& line : lines) {
        // Lines start at 197 and may begin no lower than 364, so twelve fit, the last at 351; the
        // rest of the message is dropped.
        if (y > kCourseInfoBottom - 14) break;
        DrawExactText(line, kTextX, y, Pale());
        y += 14;
    }
}

void DrawCourse(int row) {
    const LevelOverview& o = LevelListOverview(row);
    const std::string file = LevelListFile(row);
    std::string stem = std::filesystem::path(file).stem().string();
    if (!o.problem.empty()) {
        if (LevelListIsPlayers(row)) {
            DrawProblem(stem, o.problem);
        } else {
            DrawSlidingMenuWords(ListText(stem), kTextX, kNameY, White(), 18);
            DrawSlidingMenuWords("no description", kTextX, kFactsY, Pale(), kWordsSize);
        }
        return;
    }
    const CourseInfoRecords& c = o.course;
    // A course section without a name counts as undescribed: the file name stands in and its
    // description is not used, though its grade, time, length and seed are still shown.
    bool described = o.hasCourseInfo && !c.name.empty();
    DrawSlidingMenuWords(ListText(described ? c.name : stem), kTextX, kNameY, White(), 18);

    // The grade in its colour, then the time and the length; below them the
    // light, the weather and the guns.
    float x = kTextX;
    // The range test also protects the lookup in kGradeNames; a grade outside it is simply left
    // out.
    if (c.grade >= designer::kEasiestGrade && c.grade <= designer::kHardestGrade) {
        std::string grade = designer::kGradeNames[c.grade];
        DrawSlidingMenuWords(grade, x, kFactsY, GradeColour(c.grade), kWordsSize);
        x += MenuWordsWidth(grade + " ", kWordsSize);
    }
    std::string facts;
    // A bullet goes before each fact unless it opens the row, and x still at kTextX means no grade
    // was drawn. Ungraded, the row reads "1:24 • 840 m"; after a grade it begins with a bullet.
    auto add = [&](const std::string& fact) { facts += (facts.empty() && x == kTextX ? "" : "\u2022 ") + fact + " "; };
    if (c.seconds > 0) add(Clock(c.seconds));
    if (c.length > 0) add(Distance(c.length));
    DrawSlidingMenuWords(facts, x, kFactsY, White(), kWordsSize);
    std::string light = LightAndWeather(o);
    if (o.enemies > 0) light += " \u2022 " + std::to_string(o.enemies) + " guns";
    DrawSlidingMenuWords(light, kTextX, kLightY, Pale(), kWordsSize);

    std::vector<std::string> lines =
        described && !c.description.empty() ? CourseInfoLines(ListText(c.description), kWordsSize, 3)
                                            : std::vector<std::string>{"no description"};
    float y = kDescriptionY;
    for (const std::string& line : lines) {
        DrawSlidingMenuWords(line, kTextX, y, Pale(), kWordsSize);
        y += kLineStep;
    }
    int preview = PreviewTexture(file, o.mapName);
    if (preview != 0) DrawPreview(preview);
    if (!c.seed.empty()) {
        DrawSlidingMenuWords("seed", kTextX, kSeedY + 2, Amber(), kWordsSize);
        // The label takes the room of six characters, leaving 42. A seed of 42 is shown whole; one
        // of 50 keeps its first 39 and gets "...".
        std::string seed = c.seed.size() > kExactCharacters - 6 ? c.seed.substr(0, kExactCharacters - 9) + "..." : c.seed;
        DrawExactText(seed, kTextX + 44, kSeedY, White());
    } else if (LevelListIsPlayers(row)) {
        DrawSlidingMenuWords("from your own levels folder", kTextX, kSeedY + 2, Pale(), kWordsSize);
    }
}

}  // namespace

void DrawCourseInfoPanel(int row) {
    DrawPanelGround(kCourseInfoLeft, kCourseInfoTop, kCourseInfoRight, kCourseInfoBottom);
    // Asked before the row is looked at, so the form shows whatever row is selected, even none.
    if (NewCourseFormOpen()) {
        DrawNewCourseForm();
        return;
    }
    const std::string key = "n new course";
    DrawSlidingMenuWords(key, kTextRight - MenuWordsWidth(key, kWordsSize), kNameY + 4, Amber(), kWordsSize);
    // Keeps rows that are no course, such as the back row, away from DrawCourse, which uses the
    // row unchecked.
    if (row < 0 || row >= LevelListCount()) {
        DrawSlidingMenuWords("choose a course", kTextX, kNameY, White(), 18);
        float y = kFactsY;
        for (const std::string& line :
             CourseInfoLines("or press n to design a new one from a seed: the same seed and grade give the same course "
                     "on every machine, to share with friends.",
                     kWordsSize, 4)) {
            DrawSlidingMenuWords(line, kTextX, y, Pale(), kWordsSize);
            y += kLineStep;
        }
        return;
    }
    DrawCourse(row);
}
