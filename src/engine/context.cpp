// The engine's configuration, and the reset of every part of the context
// (clock, input, frame and sound records, log) that tests use between cases.
#include "context.h"

#include "engine_state.h"
#include "texture_registry.h"
#include "world.h"

namespace eng {

namespace {

Config& TheConfig() {
    static Config config;
    return config;
}

}  // namespace

void Configure(const Config& config) {
    const bool wasScripted = TheConfig().scripted;
    TheConfig() = config;
    ClockConfigured(wasScripted);
}

const Config& GetConfig() { return TheConfig(); }

void ResetForTests() {
    EngineState& engine = TheEngine();
    if (engine.backend) engine.backend->Close();
    engine = EngineState();
    ResetAudio();
    TheWorld().Clear();
    ClearTextures();
    EndReadAhead();
    ResetClock();
    ResetInput();
    ResetFrameRecord();
    ResetSoundRecord();
    ResetLog();
}

}  // namespace eng
