#include "screens/menu_hints.h"

#include <algorithm>
#include <initializer_list>

#include "frame/game_state.h"
#include "screens/menu_drawing.h"
#include "screens/menu_text.h"

namespace {

constexpr float kTextRight = 1008, kTextTop = 743, kPad = 10;
const char* const kChoose = "\u2191\u2193 or point: choose";
const char* const kSelect = "enter or click: select";
const char* const kChange = "\u2190\u2192 or arrows: change";
const char* const kHelp = "tab: how to play";

std::string Joined(std::initializer_list<std::string> parts) {
    std::string out;
    for (const std::string& part : parts) {
        if (part.empty()) continue;
        out += out.empty() ? "" : " \u00b7 ";
        out += part;
    }
    return out;
}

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

std::string ControlHint() {
    auto& g = G();
    if (CapturingKey()) return "press the new key for this control (esc stays the pause key)";
    if (g.menuChoice >= 3 && g.menuChoice <= 14) return Joined({"enter or click, then a key: new key", kChoose});
    if (OnSetting()) return Joined({kChange, kChoose});
    return Joined({kChoose, "enter or click: accept or back"});
}

std::string SoundHint() {
    auto& g = G();
    if (g.listActive) return Joined({"\u2191\u2193, point or wheel: folder", "enter or click: open", "play: pick it"});
    if (g.menuChoice == 3) return Joined({"enter or click: browse for the music folder", kChoose});
    if (OnSetting()) return Joined({kChange, kChoose});
    return Joined({kChoose, "enter or click: accept or cancel"});
}

}  // namespace

std::string MenuHintText() {
    auto& g = G();
    const std::string& screen = g.menuScreen;
    if (screen == "SelectLevel") return Joined({"\u2191\u2193, point or wheel: course", "enter or click: ride", "tab: help"});
    if (screen == "SoundOptions") return SoundHint();
    if (screen == "ControlOptions") return ControlHint();
    if (screen == "Pause" && g.currentAnim == "Dead") return Joined({"restart rides again", kChoose, kSelect});
    if (OnSetting()) return Joined({kChange, kChoose, kHelp});
    return Joined({kChoose, kSelect, kHelp});
}

void DrawMenuHints() {
    auto& g = G();
    std::string text = MenuHintText();
    if (text.empty()) return;
    float width = MenuWordsWidth(text);
    float left = std::max(kHintLeft + kPad, kTextRight - width);
    int32_t shade = EngineGlobals::RGBA(0.03f, 0.08f, 0.16f, 0.6f);
    g.screen2D.DrawTexture(0, SlideX(left - kPad), kHintTop, SlideX(1024 - 6), kHintBottom - 2, shade, -2, -2, -2);
    DrawSlidingMenuWords(text, left, kTextTop);
}
