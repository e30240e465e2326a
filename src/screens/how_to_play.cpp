/*
 * Shows a help card in a frame loop of its own, over a menu or a halted run. The card's text is a
 * fixed list in which a name in braces stands for a key. The lines are parsed again for each
 * frame, so the labels follow the player's keys and the device used last. The ways in share one
 * loop and differ in what is drawn behind the card; over a run, the game is also paused and
 * silenced before the card and set going again after it.
 */
#include "screens/how_to_play.h"

#include <cmath>

#include "state/game_state.h"
#include "screens/screens.h"
#include "view/view.h"
#include "state/program_options.h"
#include "screens/game_settings.h"
#include "rider/rider.h"
#include "screens/key_labels.h"
#include "screens/menu_drawing.h"
#include "screens/menu_keys.h"
#include "screens/menu_mouse.h"
#include "screens/menu_text.h"
#include "screens/run_freeze.h"

namespace {

// The panel is centred across a width of 1024, with 64 left free on each side.
constexpr float kLeft = 64, kTop = 56, kRight = 960, kBottom = 712;
constexpr float kTextLeft = 104, kTitleTop = 72, kFirstLine = 112;
constexpr float kLineStep = 24, kHeadingGap = 14, kHeadingStep = 28;
constexpr float kScreenWidth = 1024;

// The card in words. {name} is a key: a control by its field's name, or a
// fixed key.
const char* const kCard[] = {
    "#riding",
    "{jump} hold to crouch, let go to jump     {speed} push off from a standstill",
    "{left} {right} steer on the snow; in the air they spin you: 360, 720, 1080",
    "in the air, press again: {jump} backflip   {speed} frontflip",
    "grabs, held in the air for points, let go before you land:",
    "   {crail} crail   {indy} indy nose   {method} method   {iguana} iguana   {nuclear} nuclear   {tail} tailgrab",
    "land flat, facing the way you ride, with no grab held, or you wipe out",
    "#shooting",
    "{look}: look and aim    {fire}: fire    {weapon}: pistol or uzi",
    "wheel: camera nearer or farther    guards shoot back; a headshot kills",
    "#the course",
    "the map on the right shows you in green and the way you look",
    "health, top right: bullets, crashes and bad landings cost it, nothing heals",
    "ride down to the finish; stuck? {backsp} back to the course (costs time)",
    "#keys",
    "{esc} pause menu: resume, restart, quit, options     {tab} this card",
    "{song} next song     {screenshot} screenshot     {f11} free camera",
    "menus: {\u2191\u2193} or point to choose, {enter} or a click to select, {\u2190\u2192} to change",
    "{f2} on graphics options: game settings (difficulty)   {alt+enter} full screen",
};

// Looks among the controls first, then the fixed keys, and otherwise returns the name itself, so
// {f11} reads "f11" without an entry in either table.
std::string KeyLabel(const std::string& name) {
    using GS = GameState;
    struct Named {
        const char* name;
        ControlField field;
    };
    static const Named controls[] = {
        {"jump", &GS::keyJump},     {"speed", &GS::keySpeed},     {"left", &GS::keyLeft},
        {"right", &GS::keyRight},   {"crail", &GS::keyCrail},     {"indy", &GS::keyIndy},
        {"method", &GS::keyMethod}, {"iguana", &GS::keyIguana},   {"nuclear", &GS::keyNuclear},
        {"tail", &GS::keyTail},     {"song", &GS::keySong},       {"screenshot", &GS::keyScreenshot},
    };
    // With a pad used last, the card names its buttons.
    const bool pad = G().inputDevice.PadUsedLast();
    for (const Named& c : controls) {
        if (name != c.name) continue;
        // Looks up the key the control has now, so a changed key gives its own button. An empty
        // label means the pad has none for it, and the keyboard's label is shown instead.
        std::string button = pad ? PadLabelFor(G().*c.field) : "";
        return button.empty() ? ControlKeyLabel(c.field) : button;
    }
    struct Fixed {
        const char* name;
        const char* keys;  // as the keyboard and mouse have it
        int padTarget;     // the key or button the pad holds for it
    };
    static const Fixed fixed[] = {
        {"look", "mouse", 0},           {"fire", "left button", kPadFireButton},
        {"weapon", "right button", kPadSwitchButton}, {"esc", "esc", 1},
        {"tab", "tab", kHelpKey},       {"backsp", "backsp", kCourseReturnKey},
    };
    for (const Fixed& f : fixed) {
        if (name != f.name) continue;
        // Answered before the button lookup, because looking is done with a stick and its
        // padTarget is 0.
        if (pad && std::string(f.name) == "look") return "right stick";
        std::string button = pad ? PadLabelFor(f.padTarget) : "";
        return button.empty() ? f.keys : button;
    }
    return name;  // a fixed key, named as it is written
}

// Cuts a line into spans of plain words and key labels. "{jump} hold" gives the key's label as a
// key span and then " hold" as words.
HelpLine ParseLine(const std::string& text) {
    HelpLine line{{}, false};
    // A heading is one span with no lookup of braces; DrawHowToPlay relies on this when it draws
    // only spans[0].
    if (!text.empty() && text[0] == '#') return {{{text.substr(1), false}}, true};
    size_t at = 0;
    while (at < text.size()) {
        size_t open = text.find('{', at);
        if (open == std::string::npos) {
            line.spans.push_back({text.substr(at), false});
            break;
        }
        // Skips the empty span there would be when a brace opens the line or follows another
        // directly.
        if (open > at) line.spans.push_back({text.substr(at, open - at), false});
        size_t close = text.find('}', open);
        line.spans.push_back({KeyLabel(text.substr(open + 1, close - open - 1)), true});
        at = close + 1;
    }
    return line;
}


void DrawPanel() {
    auto& g = G();
    int32_t shade = EngineGlobals::RGBA(0.02f, 0.06f, 0.14f, 0.93f);
    g.screen2D.DrawTexture(0, kLeft, kTop, kRight, kBottom, shade, -2, -2, -2);
    int32_t rim = EngineGlobals::RGBA(0.55f, 0.8f, 1, 0.9f);
    g.screen2D.DrawLine(kLeft, kTop, kRight, kTop, rim);
    g.screen2D.DrawLine(kRight, kTop, kRight, kBottom, rim);
    g.screen2D.DrawLine(kRight, kBottom, kLeft, kBottom, rim);
    g.screen2D.DrawLine(kLeft, kBottom, kLeft, kTop, rim);
}

// The start is rounded to a whole pixel: text 301 wide would begin at 361.5 and is drawn at 362.
void DrawCentred(const std::string& text, float y, int32_t colour, float size) {
    DrawMenuWords(text, std::round((kScreenWidth - MenuWordsWidth(text, size)) / 2), y, colour, size);
}

// Frames of the card over `drawBehind` until `done` says so.
template <class Done>
void ShowCardUntil(void (*drawBehind)(), Done done) {
    auto& g = G();
    // The test comes after the frame, so each call shows the card at least once.
    do {
        g.engine.Clear();
        // Drawn before the card's own 2D drawing begins, so that the card lies on top.
        drawBehind();
        g.screen2D.BeginDrawing();
        DrawHowToPlay();
        g.screen2D.EndDrawing();
        g.engine.RenderToScreen();
        TakeMenuScreenshot();
    } while (!done());
}

// A click anywhere closes the card too.
bool AnyClosingKeyHeld() {
    // Called on its own line because the || chain stops at the first key held and would then skip
    // the mouse update for that frame.
    bool pressed = UpdateMenuMouseButton();
    return KeyHeld(kHelpKey) || KeyHeld(kKeyEscape) || KeyHeld(kKeyEnter) || pressed || G().menuButtonDown;
}

// The key that opened the card is let go, another press closes it, and that
// key is let go too, so it does nothing more behind the card. A pad closes
// it as it leaves a menu, even at the first start, before any menu ran.
void RunCard(void (*drawBehind)()) {
    auto& g = G();
    PadUse before = CurrentPadUse();
    UsePad(PadUse::kMenus);
    g.sndMenuSelect.Play();
    // Without this first wait, the key that opened the card would close it again at once.
    ShowCardUntil(drawBehind, [] { return !AnyClosingKeyHeld(); });
    ShowCardUntil(drawBehind, [] { return AnyClosingKeyHeld(); });
    g.sndMenuSelect.Play();
    ShowCardUntil(drawBehind, [] { return !AnyClosingKeyHeld(); });
    // Starts the key delay afresh for whatever reads the keys next.
    CloseGate();
    // The card can be opened from a menu or a run, so the earlier use of the pad is put back
    // rather than a fixed one.
    UsePad(before);
}

void DrawMenuBehind() {
    RenderWorld();
    DrawScreenNamed(G().menuScreen);
}

void DrawRunBehind() {
    RenderWorld();
    DrawHud();
}

}  // namespace

std::vector<HelpLine> HowToPlayLines() {
    std::vector<HelpLine> lines;
    for (const char* text : kCard) lines.push_back(ParseLine(text));
    return lines;
}

HelpLine HelpLineOf(const std::string& text) { return ParseLine(text); }

// Each span starts where the last one ended by MenuWordsWidth at its default size. HelpLineWidth
// adds up the same widths, so a caller can use it to place the line.
void DrawHelpLine(const HelpLine& line, float x, float y, float alpha) {
    int32_t key = EngineGlobals::RGBA(1, 0.72f, 0.3f, alpha), words = EngineGlobals::RGBA(1, 1, 1, alpha);
    for (const HelpSpan& span : line.spans) {
        DrawMenuWords(span.text, x, y, span.key ? key : words);
        x += MenuWordsWidth(span.text);
    }
}

float HelpLineWidth(const HelpLine& line) {
    float width = 0;
    for (const HelpSpan& span : line.spans) width += MenuWordsWidth(span.text);
    return width;
}

// Opens no 2D drawing itself; the caller does that around it, as ShowCardUntil shows.
void DrawHowToPlay() {
    DrawPanel();
    DrawCentred("how to play", kTitleTop, -1, 28);
    float y = kFirstLine;
    for (const HelpLine& line : HowToPlayLines()) {
        if (line.heading) {
            y += kHeadingGap;
            DrawMenuWords(line.spans[0].text, kTextLeft - 16, y, EngineGlobals::RGBA(0.6f, 0.85f, 1, 1), 18);
            y += kHeadingStep;
            continue;
        }
        DrawHelpLine(line, kTextLeft, y);
        y += kLineStep;
    }
    DrawCentred("tab, esc, enter or a click: back", kBottom - 30, EngineGlobals::RGBA(0.85f, 0.93f, 1, 1), 16);
}

void RunHowToPlayOverMenu() { RunCard(DrawMenuBehind); }

// The world is still drawn behind the card in each frame, so the run is paused and frozen before
// the card opens. RunCard returns only when the card is closed, and then each step is undone.
void RunHowToPlayOverRun() {
    auto& g = G();
    g.gamePaused = true;
    FreezeScene();
    SilenceRun();
    RunCard(DrawRunBehind);
    g.gamePaused = false;
    ThawScene();
    ResumeSounds();
}

bool HelpKeyPressed() { return KeyHeld(kHelpKey); }

void ShowHowToPlayOnFirstStart() {
    auto& g = G();
    // A start with a script goes on without the card, which would wait for a key press.
    if (g.howToPlayShown != 0 || !ProgramOptions().scriptFile.empty()) return;
    RunCard(DrawMenuBehind);
    // Set only once the card has been closed, so a game ended while it is up shows it again at the
    // next start. The flag is a row of the settings table, so writing the settings saves it.
    g.howToPlayShown = 1;
    WriteGameSettings();
}
