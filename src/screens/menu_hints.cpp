/*
 * Works out the key hint from the menu's present state and draws it in a shaded box. MenuHintText
 * takes a fresh notice first, then the special cases of the screen, then the general keys.
 * MenuHintLines splits that text into lines that fit, and DrawMenuHints measures and places them.
 * The text is built anew for each draw, so a change of selection, list or key capture shows
 * without any call to announce it.
 */
#include "screens/menu_hints.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "state/game_state.h"
#include "state/numbers.h"
#include "screens/key_bindings.h"
#include "screens/menu_drawing.h"
#include "screens/menu_text.h"
#include "screens/new_course.h"
#include "screens/replays_list.h"

namespace {

constexpr float kTextRight = 1008, kTextTop = 743, kPad = 10;
constexpr float kNoticeSeconds = 6;
const char* const kChoose = "\u2191\u2193 or point: choose";
const char* const kSelect = "enter or click: select";
const char* const kChange = "\u2190\u2192 or arrows: change";
const char* const kHelp = "tab: how to play";
// Between the parts of a long line, where it may break.
const char* const kLineBreak = "  \u00b7  ";

std::string Joined(std::initializer_list<std::string> parts) {
    std::string out;
    for (const std::string& part : parts) {
        // Empty parts are skipped so that no dot is left without words beside it.
        if (part.empty()) continue;
        // One space on each side of the dot, against two in kLineBreak, so MenuHintLines does not
        // split a joined group.
        out += out.empty() ? "" : " \u00b7 ";
        out += part;
    }
    return out;
}

// A setting is an item that Enter does not confirm. The range is tested first, so menuItemConfirms
// is asked only about items the screen has.
bool OnSetting() {
    auto& g = G();
    return g.menuChoice >= 1 && g.menuChoice <= g.menuItemCount && !g.menuItemConfirms(g.menuChoice);
}

// A control being given its new key reads 0 ("-set-").
bool CapturingKey() {
    auto& g = G();
    for (GameState::Integer key : {g.keyJump, g.keySpeed, g.keyLeft, g.keyRight, g.keyCrail, g.keyNuclear, g.keyIndy,
                                   g.keyMethod, g.keyIguana, g.keyTail, g.keySong, g.keyScreenshot}) {
        if (key == 0) return true;
    }
    return false;
}

// The control of a key item of Control Options (3 to 14).
ControlField ControlOfItem(int item) {
    using GS = GameState;
    // Item 3 reads order[0] and item 14 order[11], so these twelve must stay in the order of the
    // screen's items. Other items give null.
    static const ControlField order[] = {&GS::keyJump,   &GS::keySpeed,  &GS::keyLeft,    &GS::keyRight,
                                         &GS::keyCrail,  &GS::keyNuclear, &GS::keyIndy,   &GS::keyMethod,
                                         &GS::keyIguana, &GS::keyTail,   &GS::keySong,    &GS::keyScreenshot};
    return item >= 3 && item <= 14 ? order[item - 3] : nullptr;
}

// What the key of this control does, from the list of shared keys.
std::string SharedKeysOf(ControlField control) {
    const std::string separator = kLineBreak;
    std::string all = SharedKeysText(), name = ControlKeyLabel(control) + ": ";
    for (size_t at = 0; at < all.size();) {
        size_t end = all.find(separator, at);
        std::string part = all.substr(at, end == std::string::npos ? std::string::npos : end - at);
        // Tests the start of the part only; the colon in the name keeps a label from matching a
        // longer one that begins alike.
        if (part.rfind(name, 0) == 0) return part;
        if (end == std::string::npos) break;
        at = end + separator.size();
    }
    // No part begins with this control's label, so the whole list is given.
    return all;
}

std::string ControlHint() {
    auto& g = G();
    // Comes first because the selected item is normally still one of 3 to 14 during a capture and
    // would get its ordinary hint.
    if (CapturingKey()) return "press the new key for this control (esc stays the pause key)";
    if (g.menuChoice >= 3 && g.menuChoice <= 14) {
        ControlField control = ControlOfItem(g.menuChoice);
        if (control && ControlKeyShared(control)) return "! this key does two jobs: " + SharedKeysOf(control);
        return Joined({"enter or click, then a key: new key", kChoose});
    }
    if (g.menuChoice == 15 && !SharedKeysText().empty()) return "accept keeps the keys marked ! that do two jobs";
    if (OnSetting()) return Joined({kChange, kChoose, kHelp});
    return Joined({kChoose, "enter or click: accept or back"});
}

std::string SoundHint() {
    auto& g = G();
    if (g.listActive) return Joined({"\u2191\u2193, point or wheel: folder", "enter or click: open", "play: pick it"});
    if (g.menuChoice == 3) return Joined({"enter or click: browse for the music folder", kChoose});
    if (OnSetting()) return Joined({kChange, kChoose, kHelp});
    return Joined({kChoose, "enter or click: accept or cancel"});
}

}  // namespace

bool NoticeShowing() {
    auto& g = G();
    // A notice set at 100 s shows until 106. The lower bound drops it once the time of day has
    // started over at midnight, when the small clock value would pass the upper test for hours.
    return !g.menuNoticeText.empty() && TimeOfDay() < g.menuNoticeTime + kNoticeSeconds &&
           TimeOfDay() >= g.menuNoticeTime;
}

std::string MenuHintText() {
    auto& g = G();
    if (NoticeShowing()) return g.menuNoticeText;
    const std::string& screen = g.menuScreen;
    // The form and the replays list keep menuScreen at "SelectLevel", so they are tested before
    // the plain level list.
    if (screen == "SelectLevel" && NewCourseFormOpen())
        return Joined({"type a seed", "\u2190\u2192 or click: grade", "enter: ride it", "esc: back"});
    if (screen == "SelectLevel" && ReplaysListOpen())
        return Joined({"\u2191\u2193 or point: replay", "enter or click: watch", "r: back", "tab: help"});
    if (screen == "SelectLevel") return Joined({"\u2191\u2193, point or wheel: course", "enter or click: ride", "tab: help"});
    if (screen == "SoundOptions") return SoundHint();
    if (screen == "ControlOptions") return ControlHint();
    std::string keys = OnSetting() ? Joined({kChange, kChoose, kHelp}) : Joined({kChoose, kSelect, kHelp});
    // Over a dead rider the keys go on a line of their own under the way on.
    if (screen == "Pause" && g.currentAnim == "Dead") return "restart rides again" + std::string(kLineBreak) + keys;
    return keys;
}

std::vector<std::string> MenuHintLines() {
    std::string text = MenuHintText();
    std::vector<std::string> lines;
    if (text.empty()) return lines;
    // A long note breaks between its parts, upward from the foot.
    const std::string separator = kLineBreak;
    // 1008 - 280 - 10 leaves 718 for the words.
    const float room = kTextRight - kHintLeft - kPad;
    std::string line;
    for (size_t at = 0; at <= text.size();) {
        // When no separator is left, find gives npos and min turns it into the text's end; at then
        // steps past the end and the loop stops after the last part.
        size_t end = std::min(text.find(separator, at), text.size());
        std::string part = text.substr(at, end - at);
        std::string longer = line.empty() ? part : line + separator + part;
        // A part too wide by itself still gets a line of its own, since an empty line is never
        // pushed.
        if (!line.empty() && MenuWordsWidth(longer) > room) {
            lines.push_back(line);
            line = part;
        } else {
            line = longer;
        }
        at = end + separator.size();
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

void DrawMenuHints() {
    auto& g = G();
    std::vector<std::string> lines = MenuHintLines();
    if (lines.empty()) return;
    float width = 0;
    for (const std::string& line : lines) width = std::max(width, MenuWordsWidth(line));
    // Words 300 wide start at 708; words wider than 718 start at 290 and run past the right edge
    // of the text.
    float left = std::max(kHintLeft + kPad, kTextRight - width);
    // Three lines give 736 - 2 * 22 = 692. The words begin 7 below the box's top, so the last line
    // stands at 743 however many there are.
    float top = kHintTop - kHintLineStep * static_cast<float>(lines.size() - 1);
    int32_t shade = EngineGlobals::RGBA(0.03f, 0.08f, 0.16f, 0.6f);
    g.screen2D.DrawTexture(0, SlideX(left - kPad), top, SlideX(1024 - 6), kHintBottom - 2, shade, -2, -2, -2);
    int32_t colour = NoticeShowing() ? EngineGlobals::RGBA(1, 0.72f, 0.3f, 1) : -1;
    for (size_t i = 0; i < lines.size(); ++i)
        DrawSlidingMenuWords(lines[i], left, top + (kTextTop - kHintTop) + kHintLineStep * static_cast<float>(i), colour);
}
