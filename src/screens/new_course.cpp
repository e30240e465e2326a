/*
 * Runs the form that turns a typed seed and a grade into a course. TakeNewCourseKey opens it and
 * holds its own frame loop until the form closes; the state sits in one static Form, which
 * DrawNewCourseForm reads to show it. Keys and clicks edit that Form, and Enter hands it to Make,
 * which either names the new level in g.levelFile and closes the form, or leaves it open with the
 * problem to show.
 */
#include "screens/new_course.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "designer/course_recipe.h"
#include "designer/seed_course.h"
#include "state/file_listing.h"
#include "state/game_state.h"
#include "state/numbers.h"
#include "screens/screens.h"
#include "screens/course_info_panel.h"
#include "screens/level_list.h"
#include "screens/menu_drawing.h"
#include "screens/menu_keys.h"
#include "screens/menu_mouse.h"
#include "screens/menu_text.h"
#include "world/world.h"

namespace {

constexpr int kBackspace = 14, kLeftShift = 42, kRightShift = 54;
constexpr float kTextX = 590, kFieldRight = 990;
constexpr float kWordsSize = 12;
// The seed field shows the end of a long seed: what is being typed.
constexpr size_t kFieldCharacters = 47;

// `open` keeps the loop running, while `made` tells a finished course from an escape, as both
// close the form. `problem` holds why the last try failed and is drawn while it is not empty.
struct Form {
    bool open = false;
    bool made = false;
    std::string seed;
    int grade = 3;
    std::string problem;
};

// One form for the whole program. Opening it again clears the seed and the problem but not the
// grade, so the last choice of grade stays.
Form& TheForm() {
    static Form form;
    return form;
}

int32_t Colour(float r, float g, float b, float a = 1) { return EngineGlobals::RGBA(r, g, b, a); }

// The grades' words in a row after "grade", the chosen one in brackets: each
// word's text and where it starts and ends.
constexpr float kGradeY = 238, kGradeSize = 11;
struct GradeWord {
    std::string text;
    float x1, x2;
};
// Both the drawing and the click test take their places from here, so the two agree. The brackets
// widen the chosen word and shift those after it, so the row has to be worked out anew for the
// current grade.
std::vector<GradeWord> GradeWords(int chosen) {
    std::vector<GradeWord> words;
    // Leaves room for the word "grade", which is 41.25 wide at size 12.
    float x = kTextX + 52;
    for (int grade = designer::kEasiestGrade; grade <= designer::kHardestGrade; ++grade) {
        std::string name = designer::kGradeNames[grade];
        std::string text = grade == chosen ? "[" + name + "]" : name;
        // The space after the word counts as part of it, so the words' areas touch and a click
        // between two of them still picks one.
        float width = MenuWordsWidth(text + " ", kGradeSize);
        words.push_back({text, x, x + width});
        x += width;
    }
    return words;
}

// A click on a grade's word picks it.
void TakeGradeClick(Form& form) {
    auto& g = G();
    // Read before the place is tested, so a press elsewhere on the screen is used up too and
    // cannot count as a click later.
    if (!UpdateMenuMouseButton()) return;
    float x = g.menuPointerX, y = g.menuPointerY;
    // The row's strip runs from 238 - 3 = 235 up to, but not including, 253.
    if (y < kGradeY - 3 || y >= kGradeY + 15) return;
    std::vector<GradeWord> words = GradeWords(form.grade);
    // The words slide with the screen, so their edges are slid before the pointer is compared with
    // them.
    for (size_t k = 0; k < words.size(); ++k)
        if (x >= SlideX(words[k].x1) && x < SlideX(words[k].x2)) form.grade = designer::kEasiestGrade + static_cast<int>(k);
}

// The character a key types on a US keyboard, with and without Shift; 0 for
// a key that types nothing.
char TypedCharacter(int code, bool shift) {
    static const char* const kRows[][2] = {
        {"1234567890-=", "!@#$%^&*()_+"},  // codes 2 to 13
        {"qwertyuiop[]", "QWERTYUIOP{}"},  // 16 to 27
        {"asdfghjkl;'`", "ASDFGHJKL:\"~"},  // 30 to 41
        {"\\zxcvbnm,./", "|ZXCVBNM<>?"},   // 43 to 53
    };
    static const int kFirstCodes[] = {2, 16, 30, 43};
    if (code == 57) return ' ';
    for (int row = 0; row < 4; ++row) {
        // The place in the row is the code less the row's first code: 18 - 16 = 2 gives "e", or
        // "E" with Shift. Codes between the rows, such as 42 for left Shift, fall outside every
        // row and end at 0.
        int at = code - kFirstCodes[row];
        const char* keys = kRows[row][shift ? 1 : 0];
        if (at >= 0 && at < static_cast<int>(std::char_traits<char>::length(keys))) return keys[at];
    }
    return 0;
}

// On failure the form stays open and keeps its seed, a random one included, so Enter tries the
// same course again.
void Make(Form& form) {
    auto& g = G();
    if (form.seed.empty()) {
        // A seed the player can read and pass on, from the game's own random numbers.
        uint64_t bits = static_cast<uint64_t>(Rnd() * 4294967296.0) << 32 | static_cast<uint64_t>(Rnd() * 4294967296.0);
        // Two random numbers, each scaled by 2 to the 32nd, fill the upper and lower halves of the
        // bits.
        form.seed = designer::RandomSeedText(bits);
    }
    MadeCourse made = MakeSeedCourse(form.seed, form.grade);
    if (made.levelFile.empty()) {
        form.problem = made.problem;
        return;
    }
    // Comes after the course is written, so that the listing can take in the new file.
    Listings().levelFiles.Refresh();
    RefreshPlayersLevels();
    g.levelFile = made.levelFile;
    form.made = true;
    form.open = false;
}

void DrawField(const Form& form) {
    auto& g = G();
    const float top = 204, bottom = 224;
    const int32_t ground = Colour(0, 0, 0, 0.55f), rim = Colour(1, 0.76f, 0.23f, 0.9f);
    float left = SlideX(kTextX - 4), right = SlideX(kFieldRight);
    g.screen2D.DrawTexture(0, left, top, right, bottom, ground, ground, ground, ground);
    g.screen2D.DrawLine(left, bottom, right, bottom, rim);
    // The dots count towards the 47 characters: a seed of 50 is cut from 50 - 47 + 3 = 6 on, and
    // its last 44 follow the three dots.
    std::string shown = form.seed.size() > kFieldCharacters ? "..." + form.seed.substr(form.seed.size() - kFieldCharacters + 3)
                                                             : form.seed;
    // A caret that blinks twice a second.
    bool caret = static_cast<int64_t>(TimeOfDay() * 2) % 2 == 0;
    g.text2D.BeginText();
    g.text2D.DrawText(shown + (caret ? "_" : ""), SlideX(kTextX), top + 3, Colour(1, 1, 1), kExactTextFont);
    g.text2D.EndText();
}

}  // namespace

bool NewCourseFormOpen() { return TheForm().open; }

void DrawNewCourseForm() {
    const Form& form = TheForm();
    const int32_t white = Colour(1, 1, 1), pale = Colour(0.75f, 0.85f, 0.95f), amber = Colour(1, 0.76f, 0.23f);
    DrawSlidingMenuWords("new course", kTextX, 158, white, 18);
    DrawSlidingMenuWords("type a seed, any words, or none for a random one:", kTextX, 186, pale, kWordsSize);
    DrawField(form);
    DrawSlidingMenuWords("grade", kTextX, 238, amber, kWordsSize);
    std::vector<GradeWord> words = GradeWords(form.grade);
    for (size_t k = 0; k < words.size(); ++k) {
        bool chosen = designer::kEasiestGrade + static_cast<int>(k) == form.grade;
        DrawSlidingMenuWords(words[k].text, words[k].x1, kGradeY, chosen ? white : pale, kGradeSize);
    }
    // At 14 a line, four lines start at 262, 276, 290 and 304, which stays clear of the notice at
    // 322.
    float y = 262;
    for (const std::string& line : CourseInfoLines(
             "enter designs the course, writes it to your own levels and starts it. the same seed and grade make "
             "the same course on every machine: pass the seed on.",
             kWordsSize, 4)) {
        DrawSlidingMenuWords(line, kTextX, y, pale, kWordsSize);
        y += 14;
    }
    if (!form.problem.empty()) {
        DrawSlidingMenuWords("the course could not be saved:", kTextX, 322, Colour(1, 0.42f, 0.35f), kWordsSize);
        auto& g = G();
        g.text2D.BeginText();
        // Shows at most 96 characters, in two lines of 48 at heights 338 and 352. The 48 that
        // picks the line must stay equal to the step, kFieldCharacters + 1.
        for (size_t at = 0; at < form.problem.size() && at < 96; at += kFieldCharacters + 1)
            g.text2D.DrawText(form.problem.substr(at, kFieldCharacters + 1), SlideX(kTextX), 338 + at / 48 * 14.0f, pale,
                              kExactTextFont);
        g.text2D.EndText();
    }
}

bool TakeNewCourseKey() {
    auto& g = G();
    // Without the key this returns at once, so the list loop can call it every frame.
    if (!TakeKey(kNewCourseKey, kKeyDelay)) return false;
    Form& form = TheForm();
    form.open = true;
    form.made = false;
    form.seed.clear();
    form.problem.clear();
    // The N that opened the form is not the seed's first letter.
    while (g.inputDevice.GetKeyPress() != 0) {
    }
    while (form.open) {
        PresentWaitingFrame(DrawLevelSelect, true);
        TakeMenuScreenshot();
        TakeGradeClick(form);
        // Shift is read once per frame and applies to all the keys taken in that frame.
        bool shift = g.inputDevice.IsKeyDown(kLeftShift) || g.inputDevice.IsKeyDown(kRightShift);
        // Takes every waiting key, so fast typing loses nothing between frames. `open` is tested
        // first: once Escape or a made course closes the form, no further key is read.
        for (int code; form.open && (code = g.inputDevice.GetKeyPress()) != 0;) {
            if (code == kKeyEscape) {
                form.open = false;
            } else if (code == kKeyEnter) {
                Make(form);
            } else if (code == kBackspace) {
                // Each typed character is a single byte, so dropping one byte removes exactly one
                // of them.
                if (!form.seed.empty()) form.seed.pop_back();
            } else if (code == kKeyLeft || code == kKeyRight) {
                int step = code == kKeyLeft ? -1 : 1;
                // The grade stops at either end instead of wrapping round.
                form.grade = std::clamp(form.grade + step, designer::kEasiestGrade, designer::kHardestGrade);
            } else if (char c = TypedCharacter(code, shift)) {
                form.seed += c;
                form.problem.clear();
            }
        }
    }
    CloseGate();
    if (!form.made) return false;
    // Ends the level list as well, but only for a made course; after Escape the list goes on.
    g.listActive = false;
    return true;
}
