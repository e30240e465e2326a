/*
 * Draws the parts the menu screens share and finds a screen's draw function by its name. In-place
 * x coordinates go through SlideX, so changing menuSlide moves a whole screen at once. A frame
 * first forgets the noted arrows, then lets the screen draw, which notes them again for the mouse,
 * and then adds the hint line. The small drawing helpers need a 2D block already open, while the
 * pass functions open and close their own.
 */
#include "screens/menu_drawing.h"

#include <array>

#include "state/game_state.h"
#include "screens/screens.h"
#include "view/view.h"
#include "screens/game_settings_screen.h"
#include "screens/menu_hints.h"
#include "screens/menu_mouse.h"
#include "screens/menu_text.h"
#include "screens/results_screen.h"

namespace {

constexpr int32_t kUntinted = -1;
constexpr int32_t kSameColour = -2;

struct NamedScreen {
    const char* name;
    void (*draw)();
};

// The size must match the rows: one row too many does not compile, and a spare empty one would
// have DrawScreenNamed compare with a null name.
constexpr std::array<NamedScreen, 9> kScreens{{
    {"Main", DrawMainMenu},
    {"SelectLevel", DrawLevelSelect},
    {"SoundOptions", DrawSoundOptions},
    {"GraphicsOptions", DrawGraphicsOptions},
    {"ControlOptions", DrawControlOptions},
    {"Pause", DrawPauseMenu},
    {"GameSettings", DrawGameSettings},
    {"PadControls", DrawGameSettings},
    {"Results", DrawResultsScreen},
}};

}  // namespace

// At menuSlide -400 an in-place x of 50 is drawn at 50 - 300 = -250.
float SlideX(float x) { return x - (700 + G().menuSlide); }

// The arrow is noted with the same slid corners it is drawn with, so a click meets it where it is
// seen.
void DrawScreenPicture(const std::string& texture, float x1, float y1, float x2, float y2) {
    NoteMenuArrow(texture, SlideX(x1), y1, SlideX(x2), y2);
    G().screen2D.DrawTexture(EngineGlobals::GetTexture(texture), SlideX(x1), y1, SlideX(x2), y2, kUntinted,
                             kSameColour, kSameColour, kSameColour, 0, 0, 1, 1);
}

void DrawBackdrop() {
    auto& g = G();
    // On a wide picture the panel reaches on to the picture's left edge, as
    // it does on the 1024x768 one: its first column drawn out from there to
    // where the panel stands.
    float reach = static_cast<float>(g.engine.GetPictureWidth() - 1024) * 0.5f + SlideX(0);
    // On a picture 1366 wide the reach is 171 with the menu in place and 111 when it is 60 short
    // of that; at 1024 there is nothing to fill.
    if (reach > 0) {
        constexpr float kColumn = 1.0f / 512;
        g.screen2D.SetAnchor(ScreenAnchor::kLeft);
        g.screen2D.DrawTexture(EngineGlobals::GetTexture("opt1"), 0, 0, reach, 512, kUntinted, kSameColour,
                               kSameColour, kSameColour, 0, 0, kColumn, 1);
        g.screen2D.DrawTexture(EngineGlobals::GetTexture("opt3"), 0, 512, reach, 1024, kUntinted, kSameColour,
                               kSameColour, kSameColour, 0, 0, kColumn, 1);
        g.screen2D.SetAnchor(ScreenAnchor::kCentre);
    }
    // The shade along the top goes on past the box's right edge as far as
    // the picture does, sliding with the rest; opt2's last column is all shade.
    float margin = static_cast<float>(g.engine.GetPictureWidth() - 1024) * 0.5f;
    if (margin > 0) {
        constexpr float kLastColumn = 1 - 1.0f / 512;
        g.screen2D.DrawTexture(EngineGlobals::GetTexture("opt2"), SlideX(1024), 0, SlideX(1024) + margin, 512,
                               kUntinted, kSameColour, kSameColour, kSameColour, kLastColumn, 0, 1, 1);
    }
    DrawScreenPicture("opt1", 0, 0, 512, 512);
    DrawScreenPicture("opt2", 512, 0, 1024, 512);
    DrawScreenPicture("opt3", 0, 512, 512, 1024);
}

void DrawPanelGround(float left, float top, float right, float bottom) {
    auto& g = G();
    const int32_t ground = EngineGlobals::RGBA(0.04f, 0.1f, 0.2f, 0.72f);
    const int32_t rim = EngineGlobals::RGBA(0.36f, 0.78f, 1, 0.8f);
    // The lines and the ground go straight to the screen, not through DrawScreenPicture, so both
    // edges are slid here, once.
    left = SlideX(left), right = SlideX(right);
    g.screen2D.DrawTexture(0, left, top, right, bottom, ground, ground, ground, ground);
    g.screen2D.DrawLine(left, top, right, top, rim);
    g.screen2D.DrawLine(right, top, right, bottom, rim);
    g.screen2D.DrawLine(right, bottom, left, bottom, rim);
    g.screen2D.DrawLine(left, bottom, left, top, rim);
}

void DrawBullet(float x1, float y1, float x2, float y2) { DrawScreenPicture("HUDliloval", x1, y1, x2, y2); }

// In the picture's corner, not the menu's box.
void DrawCreditsPicture() {
    G().screen2D.SetAnchor(ScreenAnchor::kLeft);
    G().screen2D.DrawTexture(EngineGlobals::GetTexture("credits"), 10, 700, 266, 764, kUntinted, kSameColour,
                             kSameColour, kSameColour, 0, 0, 1, 1);
    G().screen2D.SetAnchor(ScreenAnchor::kCentre);
}

void DrawCrosshairLines(float alpha) {
    auto& g = G();
    int32_t green = EngineGlobals::RGBA(0, 1, 0, alpha);
    // Across the whole picture, through the marker in the menu's box.
    g.screen2D.SetAnchor(ScreenAnchor::kStretch);
    g.screen2D.DrawLine(0, g.menuCursorY, 1024, g.menuCursorY, green, kSameColour);
    // menuCursorX is measured in the menu's box, so the upright line needs the centre anchor back;
    // what is drawn later counts on it too.
    g.screen2D.SetAnchor(ScreenAnchor::kCentre);
    g.screen2D.DrawLine(g.menuCursorX, 0, g.menuCursorX, 768, green, kSameColour);
}

void DrawCrosshairPass(float alpha, bool withCredits) {
    auto& g = G();
    g.screen2D.BeginDrawing();
    DrawCrosshairLines(alpha);
    if (withCredits) DrawCreditsPicture();
    g.screen2D.EndDrawing();
}

// With TimeElapsed 1 the crosshair covers 28% of the way left: from 100 toward 200 it goes to 128,
// then to about 148.
void EaseCrosshairToChoice() {
    auto& g = G();
    g.menuCursorX = g.menuCursorX + (g.menuItemX(g.menuChoice) - g.menuCursorX) * 0.28f * g.TimeElapsed;
    g.menuCursorY = g.menuCursorY + (g.menuItemY(g.menuChoice) - g.menuCursorY) * 0.28f * g.TimeElapsed;
}

void DrawScreenNamed(const std::string& screen) {
    for (const NamedScreen& s : kScreens) {
        if (screen == s.name) {
            // Must come before the draw, or last frame's rectangles would still take clicks and
            // the list would grow with each frame.
            ForgetMenuArrows();
            s.draw();
            DrawHintPass();
            return;
        }
    }
}

void DrawHintPass() {
    auto& g = G();
    g.screen2D.BeginDrawing();
    DrawMenuHints();
    g.screen2D.EndDrawing();
}

// lastRow may lie past the entries, as the level list's listTop + 8 does in a short list. Such
// rows get no marker unless selected, but rowText is still called for them and must accept them.
void DrawListRows(const ListLook& look, int count, int lastRow, std::string (*rowText)(int row)) {
    auto& g = G();
    for (int r = g.listTop; r <= lastRow; ++r) {
        float y = look.firstRowY + 19.0f * static_cast<float>(r - g.listTop);
        if (r == g.listSelection) {
            DrawScreenPicture(look.selectedMarker, look.markerX, y, look.markerX + 16, y + 16);
        } else if (r < count) {
            DrawScreenPicture(look.marker, look.markerX, y, look.markerX + 16, y + 16);
        }
        DrawListText(rowText(r), look.textX, y);
    }
    const std::array<float, 4>& below = look.moreBelow;
    const std::array<float, 4>& above = look.moreAbove;
    // With 20 entries and listTop 11 the rows 11 to 19 fill the window, 20 > 20 fails and no arrow
    // is drawn.
    if (g.listActive && count > g.listTop + 9) DrawScreenPicture("HUDuparrow", below[0], below[1], below[2], below[3]);
    if (g.listTop > look.firstRow) DrawScreenPicture("HUDuparrow", above[0], above[1], above[2], above[3]);
}

// Calls drawScreen directly, not through DrawScreenNamed, so it has to forget the arrows itself.
// The hints and the crosshair open blocks of their own and so wait until drawScreen has closed its
// block.
void PresentWaitingFrame(void (*drawScreen)(), bool withCredits) {
    auto& g = G();
    g.engine.Clear();
    RenderWorld();
    ForgetMenuArrows();
    drawScreen();
    DrawHintPass();
    DrawCrosshairPass(0.3f, withCredits);
    g.engine.RenderToScreen();
}
