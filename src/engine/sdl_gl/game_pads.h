// Game pads through SDL's game-controller layer: its own mapping database,
// mappings from SDL_GAMECONTROLLERCONFIG and from a file of the player's,
// pads plugged in and out while the game runs. Every pad with a mapping is
// opened, in the order it came; the first one drives.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "context.h"

namespace eng::sdlgl {

class GamePads {
public:
    GamePads() = default;
    GamePads(const GamePads&) = delete;
    GamePads& operator=(const GamePads&) = delete;
    ~GamePads() { Close(); }

    // mappingFile: SDL's gamecontrollerdb.txt format; a file that is not
    // there is no error, one that does not read costs a warning.
    void Open(const std::string& mappingFile);
    void Close();
    void HandleEvent(const SDL_Event& event);
    // The driving pad as it is now.
    PadReading Read() const;
    size_t Count() const { return pads_.size(); }

private:
    void Add(int deviceIndex);
    void Remove(SDL_JoystickID instance);

    struct Pad {
        SDL_GameController* controller = nullptr;
        SDL_JoystickID instance = -1;
    };
    bool started_ = false;
    std::vector<Pad> pads_;
};

}  // namespace eng::sdlgl
