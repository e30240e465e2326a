#include "screens/menu_mouse.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "state/game_state.h"
#include "screens/menu_keys.h"

namespace {

// An item's line: from 18 above its marker (the label's top) to 8 below.
constexpr float kAboveMarker = 18, kBelowMarker = 8;
constexpr float kLeftOfMarker = 14, kItemReach = 300;
constexpr float kRowHeight = 19;
constexpr int kVisibleRows = 9;
constexpr int32_t kWheelNotch = 120;

struct Arrow {
    int key;  // Left or Right
    float x1, y1, x2, y2;
};

std::vector<Arrow>& Arrows() {
    static std::vector<Arrow> arrows;
    return arrows;
}

void PlayMenuMove() {
    auto& g = G();
    g.sndMenuMove.SetPlayPosition(0);
    g.sndMenuMove.Play();
}

// Reads the pointer and the button; true when the pointer moved since last seen.
bool ReadPointer(CursorPosition* at, bool* pressedNow) {
    auto& g = G();
    *at = g.inputDevice.GetCursorPosition();
    // The press count catches a click that began and ended between two readings, when the button
    // is up in both.
    MouseState mouse = g.inputDevice.GetMouseState();
    bool down = mouse.button1;
    *pressedNow = (down && !g.menuButtonDown) || mouse.button1Presses != g.menuPressesSeen;
    g.menuPressesSeen = mouse.button1Presses;
    g.menuButtonDown = down;
    // A click that is already over gets its hold from the caller after this, so it still lasts
    // until the next reading.
    if (!down) {
        g.menuClickHeld = false;
        g.menuArrowHeld = 0;
    }
    // A resting pointer must not count as moved, or it would take the selection back from the
    // keys. The stored place follows even shifts under 1, so those do not add up.
    bool moved = at->inPicture && (std::fabs(at->x - g.menuPointerX) >= 1 || std::fabs(at->y - g.menuPointerY) >= 1);
    if (at->inPicture) {
        g.menuPointerX = at->x;
        g.menuPointerY = at->y;
    }
    return moved;
}

// The item whose marker line is nearest the arrow's middle.
int ItemOfArrow(const Arrow& a) {
    auto& g = G();
    float middle = (a.y1 + a.y2) / 2;
    int best = 0;
    // An arrow 14 or more from every item's line gives 0, which selects and holds nothing.
    float nearest = 14;
    for (int k = 1; k <= g.menuItemCount; ++k) {
        float d = std::fabs(g.menuItemY(k) - 6 - middle);
        if (d < nearest) nearest = d, best = k;
    }
    return best;
}

// The result points into Arrows() and is good only until the list is next cleared or added to.
const Arrow* ArrowAt(float x, float y) {
    for (const Arrow& a : Arrows()) {
        if (x >= a.x1 && x < a.x2 && y >= a.y1 && y < a.y2) return &a;
    }
    return nullptr;
}

void Select(int item) {
    auto& g = G();
    if (item == 0 || item == g.menuChoice) return;
    g.menuChoice = static_cast<GameState::Integer>(item);
    PlayMenuMove();
}

void ScrollList(int first, int last, int rows, bool withSound) {
    auto& g = G();
    // Rows -1 to 20 let the top go as far as 12. In a list shorter than the window the inner max
    // keeps the upper bound at first, as clamp needs its bounds in order.
    int top = std::clamp(g.listTop + rows, first, std::max(first, last - kVisibleRows + 1));
    g.listTop = static_cast<GameState::Integer>(top);
    // The selection is pulled into the window: with the top moved from 0 to 1, a selection of 0
    // becomes 1.
    int selection = std::clamp<int>(g.listSelection, top, std::min(last, top + kVisibleRows - 1));
    if (selection != g.listSelection) {
        g.listSelection = static_cast<GameState::Integer>(selection);
        if (withSound) PlayMenuMove();
    }
}

}  // namespace

void BeginMenuMouse() {
    auto& g = G();
    g.engine.ShowCursor(true);
    // Starting from the pointer's present place keeps a resting pointer from changing the choice
    // the menu opens on.
    CursorPosition at = g.inputDevice.GetCursorPosition();
    g.menuPointerX = at.x;
    g.menuPointerY = at.y;
    MouseState mouse = g.inputDevice.GetMouseState();
    g.menuWheelSeen = mouse.wheel;
    // Shots fired in the run are no clicks in the menu.
    g.menuPressesSeen = mouse.button1Presses;
    g.menuButtonDown = mouse.button1;
}

void EndMenuMouse() {
    auto& g = G();
    g.engine.ShowCursor(false);
    // The run counts the wheel from where the menus left it.
    g.mouseWheel = g.inputDevice.GetMouseState().wheel;
    g.menuClickHeld = false;
    g.menuArrowHeld = 0;
}

int MenuItemAt(float x, float y) {
    auto& g = G();
    int best = 0;
    float nearest = 1e9f;
    for (int k = 1; k <= g.menuItemCount; ++k) {
        float mx = g.menuItemX(k), my = g.menuItemY(k);
        // A marker at 75, 450 takes y from 432 up to 458 and x from 61 up to 375.
        if (y < my - kAboveMarker || y >= my + kBelowMarker || x < mx - kLeftOfMarker) continue;
        // The line ends where the next item on it begins.
        float right = mx + kItemReach;
        for (int other = 1; other <= g.menuItemCount; ++other) {
            float ox = g.menuItemX(other);
            // With markers at 100 and 250 on one line, the first item ends at 236 instead of 400.
            if (other != k && std::fabs(g.menuItemY(other) - my) < 1 && ox > mx) right = std::min(right, ox - kLeftOfMarker);
        }
        if (x >= right) continue;
        // The middle of the band lies 5 above the marker; where bands overlap, the nearer middle
        // wins.
        float d = std::fabs(y - (my - 5));
        if (d < nearest) nearest = d, best = k;
    }
    return best;
}

void UpdateMenuMouse() {
    auto& g = G();
    CursorPosition at;
    bool pressed = false;
    bool moved = ReadPointer(&at, &pressed);
    if (!at.inPicture) return;
    const Arrow* arrow = ArrowAt(at.x, at.y);
    int item = arrow ? ItemOfArrow(*arrow) : MenuItemAt(at.x, at.y);
    if (moved || pressed) Select(item);
    if (!pressed || item == 0) return;
    if (arrow) {
        g.menuArrowHeld = static_cast<GameState::Integer>(arrow->key);
    } else {
        g.menuClickHeld = true;
    }
}

bool UpdateListMouse(int first, int last, float rowsTop, float rowLeft, float rowRight, bool withSound) {
    auto& g = G();
    int before = g.listSelection;
    CursorPosition at;
    bool pressed = false;
    bool moved = ReadPointer(&at, &pressed);
    int32_t wheel = g.inputDevice.GetMouseState().wheel;
    int notches = (wheel - g.menuWheelSeen) / kWheelNotch;
    if (notches != 0) {
        // Only whole notches are used up: a turn of 300 scrolls two rows and leaves 60 for the
        // next call.
        g.menuWheelSeen += notches * kWheelNotch;
        ScrollList(first, last, -notches, withSound);  // the wheel forward scrolls up
    }
    // The wheel is handled before this, so it scrolls even with the pointer outside the picture.
    if (!at.inPicture) return g.listSelection != before;
    // With listTop 3 and rowsTop 250, y 290 is 40 down, two whole rows, so row 5.
    int row = g.listTop + static_cast<int>(std::floor((at.y - rowsTop) / kRowHeight));
    bool onRow = at.x >= rowLeft && at.x < rowRight && at.y >= rowsTop &&
                 at.y < rowsTop + kRowHeight * kVisibleRows && row <= last;
    if (onRow && (moved || pressed) && row != g.listSelection) {
        g.listSelection = static_cast<GameState::Integer>(row);
        if (withSound) PlayMenuMove();
    }
    if (pressed && onRow) g.menuClickHeld = true;
    // The scroll arrows beside the rows.
    bool besideRows = at.x >= rowRight + 5 && at.x < rowRight + 25;
    // For the level list the up arrow takes x 480 to 500 and y 250 to 330, and the down arrow y
    // 340 to 421.
    if (pressed && besideRows && at.y >= rowsTop && at.y < rowsTop + 80) ScrollList(first, last, -1, withSound);
    if (pressed && besideRows && at.y >= rowsTop + 90 && at.y < rowsTop + kRowHeight * kVisibleRows)
        ScrollList(first, last, +1, withSound);
    return g.listSelection != before;
}

// A press reported here is used up; the next reading does not report it again.
bool UpdateMenuMouseButton() {
    CursorPosition at;
    bool pressed = false;
    ReadPointer(&at, &pressed);
    return pressed;
}

bool MouseHoldsKey(int code) {
    auto& g = G();
    if (code == kKeyEnter) return g.menuClickHeld;
    if (code == kKeyLeft || code == kKeyRight) return g.menuArrowHeld == code;
    return false;
}

void ForgetMenuArrows() { Arrows().clear(); }

void NoteMenuArrow(std::string_view texture, float x1, float y1, float x2, float y2) {
    // Other pictures give 0 and are dropped, so DrawScreenPicture can pass each one it draws.
    int key = texture == "HUDleftarrow" ? kKeyLeft : texture == "HUDrightarrow" ? kKeyRight : 0;
    if (key == 0) return;
    // Corners may come swapped to turn a picture over, while ArrowAt needs the smaller ones first.
    Arrows().push_back({key, std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)});
}
