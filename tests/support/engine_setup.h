// The engine alone, set up as its own tests set it up: no game involved, so
// no record, frame table or data folder of the game's. The tests that start
// the game use game_boot.h instead.
#pragma once

#include <string>

#include "context.h"

namespace support {

// How an engine-only test runs the engine.
struct EngineSetUp {
    eng::BackendKind backend = eng::BackendKind::kHeadless;
    bool windowed = false;
    bool scripted = false;  // the clock and the input come from the test, not the devices
};

// Configures the engine over the data folder (ending in '/'; "" for the
// current folder) as `setUp` says; Engine::InitFullscreen then opens it.
void ConfigureEngineOnly(const std::string& dataFolder, const EngineSetUp& setUp);

}  // namespace support
