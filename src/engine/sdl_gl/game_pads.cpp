/*
 * Keeps the list of open game controllers in order of arrival and reads the first one. Open starts
 * SDL's controller subsystem, loads the player's mappings and adds the pads already present;
 * HandleEvent then keeps the list in step with plugging and unplugging. Read looks only at the
 * front of the list, so removing that pad makes the next one drive. Close undoes Open and may be
 * called repeatedly.
 */
#include "game_pads.h"

#include <filesystem>

namespace eng::sdlgl {

void GamePads::Open(const std::string& mappingFile) {
    // Opening again starts from nothing, which keeps the subsystem's start and quit calls in
    // balance.
    Close();
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Warn(std::string("sdl-gl: no game pads: ") + SDL_GetError());
        return;
    }
    started_ = true;
    std::error_code ec;
    // The error_code overload reports a missing or unreachable file as false instead of throwing.
    if (!mappingFile.empty() && std::filesystem::is_regular_file(mappingFile, ec)) {
        // Mappings are loaded before the pads are looked over, because SDL_IsGameController
        // accepts only a device that has a mapping.
        int added = SDL_GameControllerAddMappingsFromFile(mappingFile.c_str());
        if (added < 0) {
            Warn("sdl-gl: " + mappingFile + ": " + SDL_GetError() + "; the pad mappings in it are not used");
        } else {
            Log("sdl-gl: " + std::to_string(added) + " pad mappings from " + mappingFile);
        }
    }
    // Pads already plugged in arrive as "added" events too; those are
    // passed over when they are open already.
    for (int i = 0; i < SDL_NumJoysticks(); ++i) Add(i);
}

void GamePads::Close() {
    // Controllers are closed while the subsystem is still running; started_ then makes sure it is
    // quit only if Open started it.
    for (Pad& pad : pads_) SDL_GameControllerClose(pad.controller);
    pads_.clear();
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    started_ = false;
}

void GamePads::Add(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) {
        const char* name = SDL_JoystickNameForIndex(deviceIndex);
        // A GUID string is 32 hex digits and the terminating zero.
        char guid[33] = "";
        SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(deviceIndex), guid, sizeof guid);
        Log(std::string("sdl-gl: the joystick \"") + (name ? name : "?") + "\" (" + guid +
            ") has no game-controller mapping; add one to gamecontrollerdb.txt in the user folder");
        return;
    }
    // A device index shifts as devices come and go, while the instance id stays with a device as
    // long as it is connected. The id is therefore what the list stores and compares, and it makes
    // adding the same pad twice harmless.
    SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    for (const Pad& pad : pads_)
        if (pad.instance == instance) return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr) {
        Warn(std::string("sdl-gl: a pad cannot be opened: ") + SDL_GetError());
        return;
    }
    pads_.push_back({controller, instance});
    const char* name = SDL_GameControllerName(controller);
    Log(std::string("sdl-gl: pad \"") + (name ? name : "?") + "\"" +
        (pads_.size() == 1 ? " drives" : " waits, pad " + std::to_string(pads_.size())));
}

void GamePads::Remove(SDL_JoystickID instance) {
    for (size_t i = 0; i < pads_.size(); ++i) {
        if (pads_[i].instance != instance) continue;
        SDL_GameControllerClose(pads_[i].controller);
        // Erasing keeps the others in order, so with pads A, B and C the loss of A leaves B in
        // front. An id that is not in the list changes nothing.
        pads_.erase(pads_.begin() + static_cast<long>(i));
        Log(std::string("sdl-gl: a pad was unplugged") + (i == 0 && !pads_.empty() ? "; the next one drives" : ""));
        return;
    }
}

void GamePads::HandleEvent(const SDL_Event& event) {
    if (!started_) return;
    // The same field means two things: a device index in the added event, an instance id in the
    // removed one.
    if (event.type == SDL_CONTROLLERDEVICEADDED) Add(event.cdevice.which);
    if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
        Remove(event.cdevice.which);
        // A pad plugged in as another was pulled out can have its arrival
        // told under a number that no longer names it: look over them all.
        for (int i = 0; i < SDL_NumJoysticks(); ++i) Add(i);
    }
}

PadReading GamePads::Read() const {
    PadReading r;
    // With no pad the default reading is returned, its connected flag not set here.
    if (pads_.empty()) return r;
    SDL_GameController* c = pads_.front().controller;
    r.connected = true;
    static constexpr SDL_GameControllerButton kButtons[] = {
        SDL_CONTROLLER_BUTTON_A,          SDL_CONTROLLER_BUTTON_B,         SDL_CONTROLLER_BUTTON_X,
        SDL_CONTROLLER_BUTTON_Y,          SDL_CONTROLLER_BUTTON_BACK,      SDL_CONTROLLER_BUTTON_GUIDE,
        SDL_CONTROLLER_BUTTON_START,      SDL_CONTROLLER_BUTTON_LEFTSTICK, SDL_CONTROLLER_BUTTON_RIGHTSTICK,
        SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, SDL_CONTROLLER_BUTTON_DPAD_UP,
        SDL_CONTROLLER_BUTTON_DPAD_DOWN,  SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT};
    // The position in kButtons is the position in the reading's button array, so the two must have
    // the same length, and reordering one changes what a button index means.
    static_assert(sizeof(kButtons) / sizeof(kButtons[0]) == std::tuple_size_v<decltype(r.buttons)>);
    for (size_t i = 0; i < r.buttons.size(); ++i) r.buttons[i] = SDL_GameControllerGetButton(c, kButtons[i]) != 0;
    r.leftX = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX);
    r.leftY = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY);
    r.rightX = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_RIGHTX);
    r.rightY = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_RIGHTY);
    r.leftTrigger = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERLEFT);
    r.rightTrigger = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
    return r;
}

}  // namespace eng::sdlgl
