// The trick and kill announcements: the words of the last landing slide in
// from the left, hold in the middle for a time that grows with their width,
// and slide out to the right, drawn blurred while they move. On a wide
// picture they cross its whole width in the same time.
#include <cmath>
#include <string>

#include "state/game_state.h"
#include "state/numbers.h"
#include "screens/hud_parts.h"

namespace {

constexpr float kScreenWidth = 1024;
constexpr float kWordsStart = -1000;  // where a landing puts the words
constexpr float kSlideSpeed = 100;
constexpr float kTrickTop = 614.4f, kKillTop = 649.4f, kWordHeight = 32;

// The widths used for centring, smaller than the pictures drawn.
int GrabWidth(const std::string& grab) {
    if (grab == "Crail") return 195;
    if (grab == "IndyNose") return 260;
    if (grab == "Iguana") return 235;
    if (grab == "Tailgrab") return 170;
    if (grab == "Method") return 175;
    if (grab == "Nuclear") return 260;
    return 0;
}

bool IsGrab(const std::string& name) { return GrabWidth(name) > 0; }

// The spin word of the last flight, "" for none.
std::string SpinWord() {
    float a = std::fabs(G().spinTotal);
    if (a > 3.1f && a < 9.4f) return "360";
    if (a > 9.4f && a < 15.7f) return "720";
    if (a > 15.7f) return "1080";
    return "";
}

int SpinWidth(const std::string& word) { return word == "360" ? 105 : word == "720" ? 95 : word == "1080" ? 115 : 0; }

std::string FlipWord() {
    float f = G().flipTotal;
    if (f > 180) return "Backflip";
    if (f < -180) return "Frontflip";
    return "";
}

int FlipWidth(const std::string& word) { return word == "Backflip" ? 215 : word == "Frontflip" ? 235 : 0; }

// Slides `x` in to `centre`, holds it there until `holdEnd`, then slides it out.
void MoveWord(float& x, float centre, float holdEnd) {
    auto& g = G();
    float now = TimeOfDay();
    if (x < centre) {
        x += kSlideSpeed * g.TimeElapsed;
    } else if (now < holdEnd) {
        x = centre;
    }
    if (now > holdEnd && x < kScreenWidth) x += kSlideSpeed * g.TimeElapsed;
}

float TrickCentre() { return (kScreenWidth - static_cast<float>(G().trickTextWidth)) * 0.5f; }
float KillCentre() { return (kScreenWidth - G().killTextWidth) * 0.5f; }

void MoveTrickWords() {
    auto& g = G();
    float holdEnd = g.landingTime + static_cast<float>(g.trickTextWidth) * 0.006f + 1 + g.comboExtraTime;
    MoveWord(g.trickTextX, TrickCentre(), holdEnd);
}

void PulseCombo() {
    auto& g = G();
    if (g.comboBrightening) {
        g.comboAlpha += 0.2f * g.TimeElapsed;
    } else {
        g.comboAlpha -= 0.2f * g.TimeElapsed;
    }
    if (g.comboAlpha > 1) {
        g.comboBrightening = false;
        g.comboAlpha = 1;
    }
    if (g.comboAlpha < 0.4f) g.comboBrightening = true;
}

// A kill and a trick announced at the same landing, both in the middle.
void DrawCombo() {
    auto& g = G();
    bool together = g.trickTextX == TrickCentre() && g.killTextX == KillCentre() && g.killAnnounce &&
                    g.trickTextWidth > 0 && Int(g.killAnnounceTime) == Int(g.landingTime);
    if (!together) {
        g.comboExtraTime = 0;
        return;
    }
    int32_t faded = EngineGlobals::RGBA(1, 1, 1, g.comboAlpha);
    g.screen2D.DrawTexture(EngineGlobals::GetTexture("Combo"), 256, 465, 768, 721, faded, faded, faded, faded, 0, 0,
                           1, 1);
    g.comboExtraTime = (static_cast<float>(g.trickTextWidth) + g.killTextWidth) * 0.003f;
}

// Where words at x (which moves from kWordsStart through `centre` to the
// right edge) are shown: on a wide picture the way in starts that much
// farther left and the way out ends that much farther right.
float ShownX(float x, float centre) {
    float margin = static_cast<float>(G().engine.GetPictureWidth() - 1024) * 0.5f;
    if (margin <= 0 || centre <= kWordsStart || centre >= kScreenWidth) return x;
    if (x < centre) return centre - (centre - x) * (centre - kWordsStart + margin) / (centre - kWordsStart);
    if (x > centre) return centre + (x - centre) * (kScreenWidth + margin - centre) / (kScreenWidth - centre);
    return x;
}

void DrawWord(const std::string& picture, bool moving, float x, float width, float top) {
    DrawHudPicture(moving ? "blur" + picture : picture, x, top, x + width, top + kWordHeight);
}

void DrawTrickWords() {
    auto& g = G();
    float shownUntil = g.landingTime + g.comboExtraTime + 1 + static_cast<float>(g.trickTextWidth) * 0.04f;
    if (!(TimeOfDay() < shownUntil)) return;
    bool moving = g.trickTextX != TrickCentre();
    float x = ShownX(g.trickTextX, TrickCentre());
    std::string spin = SpinWord(), flip = FlipWord();
    if (!spin.empty()) DrawWord(spin, moving, x, 128, kTrickTop);
    if (!flip.empty()) DrawWord(flip, moving, x + static_cast<float>(g.flipWordOffset), 256, kTrickTop);
    if (IsGrab(g.trickName1))
        DrawWord(g.trickName1, moving, x + static_cast<float>(g.grab1WordOffset), 256, kTrickTop);
    if (!g.trickName2.empty()) {
        DrawWord("To", moving, x + static_cast<float>(g.toWordOffset), 64, kTrickTop);
        DrawWord(g.trickName2, moving, x + static_cast<float>(g.grab2WordOffset), 256, kTrickTop);
    }
}

struct KillWord {
    const char* name;
    float width;
    const char* picture;
    float pictureWidth;
};

const KillWord* FindKillWord(const std::string& name) {
    static const KillWord words[] = {
        {"Headshot", 235, "Headshot", 256}, {"Kill", 105, "SingleKill", 128}, {"DoubleKill", 260, "DoubleKill", 256}};
    for (const KillWord& w : words)
        if (name == w.name) return &w;
    return nullptr;
}

void DrawKillWord() {
    auto& g = G();
    g.killTextWidth = 0;
    if (!g.killAnnounce) return;
    const KillWord* word = FindKillWord(g.killName);
    g.killTextWidth = word ? word->width : 0;
    float holdEnd = g.killAnnounceTime + g.killTextWidth * 0.006f + 1 + g.comboExtraTime;
    MoveWord(g.killTextX, KillCentre(), holdEnd);
    if (TimeOfDay() < g.killAnnounceTime + g.comboExtraTime + 1 + g.killTextWidth * 0.04f) {
        if (word)
            DrawWord(word->picture, g.killTextX != KillCentre(), ShownX(g.killTextX, KillCentre()), word->pictureWidth,
                     kKillTop);
    } else {
        g.killName = "";
        g.killAnnounce = false;
    }
}

}  // namespace

void LayOutTrickWords() {
    auto& g = G();
    int width = 0;
    std::string spin = SpinWord(), flip = FlipWord();
    width += SpinWidth(spin);
    if (!flip.empty()) {
        g.flipWordOffset = static_cast<int16_t>(width);
        width += FlipWidth(flip);
    }
    if (IsGrab(g.trickName1)) {
        g.grab1WordOffset = static_cast<int16_t>(width);
        width += GrabWidth(g.trickName1);
    }
    if (!g.trickName2.empty()) {
        g.toWordOffset = static_cast<int16_t>(width);
        width += 60;
        g.grab2WordOffset = static_cast<int16_t>(width);
        width += GrabWidth(g.trickName2);
    }
    g.trickTextWidth = static_cast<int16_t>(width);
}

void DrawAnnouncements() {
    MoveTrickWords();
    PulseCombo();
    DrawCombo();
    DrawTrickWords();
    DrawKillWord();
}
