/*
 * Turns SDL's keyboard, mouse and pad state into the shared InputState that Input() gives.
 * HandleEvent gathers what passes between readings, such as movement, wheel turns and short key
 * presses; ReadState then polls what is held and merges the pad into it. Window focus and
 * cursorFree_ decide whether the mouse is captured, and Capture is where that mode is switched.
 * Attach comes first, as capturing, reading the cursor and warping do nothing without a window. In
 * a scripted run the devices leave keys, buttons and movement alone.
 */
#include "device_input.h"

#include <array>
#include <cmath>

#include "context.h"
#include "picture_target.h"
#include "sdl_keys.h"

namespace eng::sdlgl {

bool DeviceInput::Scripted() { return GetConfig().scripted; }

void DeviceInput::Attach(SDL_Window* window) {
    window_ = window;
    // The window may have gained focus before this call, so the flag is read here and not awaited
    // as an event.
    focused_ = (SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS) != 0;
    if (focused_ && !cursorFree_) Capture(true);
}

void DeviceInput::Detach() {
    // This must come before window_ is cleared, since Capture returns at once without a window and
    // the mouse would stay captured.
    ReleaseMouse();
    window_ = nullptr;
    focused_ = false;
    relativeUnsupported_ = false;
    warpPending_ = false;
    enterSwallowed_ = false;
    // A zero time point means no reading yet; ReadState tests for it.
    lookRead_ = {};
    lookRestX_ = lookRestY_ = 0;
}

void DeviceInput::Capture(bool capture) {
    if (capture == captured_ || window_ == nullptr) return;
    // Only capturing is refused here; letting go still works in a scripted run.
    if (capture && (Scripted() || relativeUnsupported_)) return;
    if (SDL_SetRelativeMouseMode(capture ? SDL_TRUE : SDL_FALSE) != 0) {
        // The offscreen video driver has no relative mode; motion events still
        // carry relative movement, so only the cursor stays free.
        Log(std::string("sdl-gl: no relative mouse mode: ") + SDL_GetError());
        // Remembered until Detach, or ReadState would try again and log the failure at every
        // reading.
        relativeUnsupported_ = true;
        captured_ = false;
        return;
    }
    captured_ = capture;
}

void DeviceInput::ReleaseMouse() { Capture(false); }

void DeviceInput::SetCursorFree(bool free) {
    // Stored even without focus, so that the next focus gain or ReadState acts on the latest wish.
    cursorFree_ = free;
    if (free) {
        Capture(false);
    } else if (focused_) {
        Capture(true);
    }
    SDL_ShowCursor(free ? SDL_ENABLE : SDL_DISABLE);
    // Movement made while the cursor was free is no turn of the view.
    Input().mouseDX = Input().mouseDY = 0;
}

// In the game's 2D pixels: those of the picture, or with the wide picture
// those of the 1024-wide box in its middle, where the menus stand.
void DeviceInput::ReadCursor(InputState& input, int pictureWidth, int pictureHeight) const {
    // Cleared first, so each early return below reports the cursor as outside; cursorX and cursorY
    // then keep their old values.
    input.cursorInPicture = false;
    if (!cursorFree_ || !focused_ || window_ == nullptr) return;
    int windowWidth = 0, windowHeight = 0, x = 0, y = 0;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    SDL_GetMouseState(&x, &y);
    if (pictureWidth <= 0 || pictureHeight <= 0) return;
    const ViewRect view = FitPicture(pictureWidth, pictureHeight, windowWidth, windowHeight);
    if (view.width == 0 || view.height == 0) return;
    const float width = static_cast<float>(pictureWidth), height = static_cast<float>(pictureHeight);
    // From window to picture pixels: with a 1366-wide picture shown 683 wide from x = 0, window x
    // 341 becomes 682. Taking off the margin of 171 below gives cursorX 511.
    const float px = static_cast<float>(x - view.x) * width / static_cast<float>(view.width);
    const float py = static_cast<float>(y - view.y) * height / static_cast<float>(view.height);
    // Tested before the margin comes off, so the side strips of a wide picture count as inside,
    // and cursorX is negative in the left one.
    input.cursorInPicture = px >= 0 && px < width && py >= 0 && py < height;
    input.cursorX = px - static_cast<float>(pictureWidth - 1024) * 0.5f;
    input.cursorY = py;
}

void DeviceInput::HandleEvent(const SDL_Event& event) {
    // Focus is followed before the scripted test, so focused_ stays right in a scripted run too.
    if (event.type == SDL_WINDOWEVENT) {
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
            focused_ = true;
            if (!cursorFree_) Capture(true);
        } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            focused_ = false;
            Capture(false);
        }
        return;
    }
    if (Scripted()) return;
    InputState& input = Input();
    switch (event.type) {
        case SDL_KEYDOWN:
            input.padUsedLast = false;
            // Key repeats are not new presses. pressedSinceRead keeps a key that goes down and up
            // between two readings, which polling alone would miss. Releases are left to
            // ReadState.
            if (event.key.repeat == 0) {
                const int code = DirectInputCode(event.key.keysym.scancode);
                if (code != 0) {
                    input.keys[code] = true;
                    input.pressedSinceRead[code] = true;
                }
            }
            break;
        case SDL_MOUSEMOTION:
            // A warp brings a motion event of its own. It is known by its target position and
            // dropped, or re-centring would turn the view.
            if (warpPending_ && event.motion.x == warpX_ && event.motion.y == warpY_) {
                warpPending_ = false;  // our own re-centring, not the player's movement
            } else if (focused_) {
                input.mouseDX += event.motion.xrel;
                input.mouseDY += event.motion.yrel;
                input.padUsedLast = false;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            input.padUsedLast = false;
            // Counted here, so that quick clicks between readings aren't lost. The sum is made
            // unsigned because signed overflow is undefined.
            if (focused_ && event.button.button == SDL_BUTTON_LEFT)
                input.button1Presses = static_cast<int32_t>(static_cast<uint32_t>(input.button1Presses) + 1);
            break;
        case SDL_MOUSEWHEEL: {
            if (!focused_) break;
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            // Smooth-scrolling touchpads send fractions of a notch; keep the rest.
            wheelRemainder_ += event.wheel.preciseY * flip * kWheelNotch;
            // Rounds toward zero both ways: 2.75 passes on 2 and keeps 0.75, and -2.75 passes on
            // -2 and keeps -0.75.
            const float whole = std::trunc(wheelRemainder_);
            wheelRemainder_ -= whole;
            input.wheel = WheelMovedBy(input.wheel, whole);
            break;
        }
        default: break;
    }
}

void DeviceInput::ReadState(int pictureWidth, int pictureHeight, const PadReading& reading) {
    if (Scripted()) {
        if (captured_) Capture(false);
        return;
    }
    if (focused_ && !captured_ && !cursorFree_) Capture(true);
    InputState& input = Input();
    ReadCursor(input, pictureWidth, pictureHeight);
    int count = 0;
    const Uint8* sdlKeys = SDL_GetKeyboardState(&count);
    // Starts with all keys up, so a key released since the last reading is cleared when this is
    // copied over.
    std::array<bool, 256> keys{};
    for (const KeyMapping& mapping : KeyMap()) {
        if (mapping.scancode < count && sdlKeys[mapping.scancode] != 0) keys[mapping.code] = true;
    }
    if (enterSwallowed_) {
        constexpr int kEnter = 28, kPadEnter = 156;
        // Enter stays hidden until both Enter keys are up in one reading; the next press then
        // counts. The pad is merged later, so an Enter held through it is not hidden.
        enterSwallowed_ = keys[kEnter] || keys[kPadEnter];
        keys[kEnter] = keys[kPadEnter] = false;
    }
    // A pad of a window in the background plays no part.
    const PadState before = input.pad;
    input.pad = focused_ ? PadStateFrom(reading) : PadState();
    // Set again after the line above, which gives an empty state without focus: a pad stays
    // connected while the window is in the background.
    input.pad.connected = reading.connected;
    // Only a newly pressed button marks the pad as last used; one merely held doesn't take that
    // back from the keyboard or mouse.
    for (size_t i = 0; i < input.pad.held.size(); ++i)
        if (input.pad.held[i] && !before.held[i]) input.padUsedLast = true;
    if (input.pad.lookX != 0 || input.pad.lookY != 0) input.padUsedLast = true;
    const PadHolds pad = HeldThroughPad(input.pad);
    for (size_t code = 0; code < keys.size(); ++code) {
        keys[code] = keys[code] || pad.keys[code];
        // Compared with the previous state before it is overwritten below. This also notes presses
        // that came from the pad, for which there is no key event.
        if (keys[code] && !input.keys[code]) input.pressedSinceRead[code] = true;
        input.keys[code] = keys[code];
    }
    const Uint32 buttons = focused_ ? SDL_GetMouseState(nullptr, nullptr) : 0;
    input.button1 = (buttons & SDL_BUTTON_LMASK) != 0 || pad.button1;
    input.button2 = (buttons & SDL_BUTTON_RMASK) != 0 || pad.button2;
    input.button3 = (buttons & SDL_BUTTON_MMASK) != 0;
    const auto now = std::chrono::steady_clock::now();
    // The first reading has no earlier time to measure from, so it adds no turn. Later ones pass
    // the seconds gone by, for instance 0.016.
    if (lookRead_ != std::chrono::steady_clock::time_point{})
        AddPadLook(input.pad, std::chrono::duration<double>(now - lookRead_).count(), &lookRestX_, &lookRestY_, &input);
    lookRead_ = now;
}

void DeviceInput::WarpToPicture(int x, int y, int pictureWidth, int pictureHeight) {
    if (Scripted() || captured_ || !focused_ || window_ == nullptr) return;
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    const ViewRect view = FitPicture(pictureWidth, pictureHeight, windowWidth, windowHeight);
    if (view.width == 0 || view.height == 0) return;
    // The reverse of ReadCursor's scaling, but from the whole picture's left edge and not the
    // 1024-wide box. Whole-number division drops the fraction: x 511 of 1366 in a view 683 wide
    // gives 255.
    warpX_ = view.x + x * view.width / pictureWidth;
    warpY_ = view.y + y * view.height / pictureHeight;
    int cursorX = 0, cursorY = 0;
    SDL_GetMouseState(&cursorX, &cursorY);
    // With the cursor already there a warp may bring no motion event, and a pending mark left
    // behind could swallow a real movement later.
    if (cursorX == warpX_ && cursorY == warpY_) return;
    warpPending_ = true;
    SDL_WarpMouseInWindow(window_, warpX_, warpY_);
}

}  // namespace eng::sdlgl
