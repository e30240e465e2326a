// The sound engine: opens the audio device when one is plugged in.
#include "audio.h"
#include "engine.h"
#include "engine_state.h"
#include "world.h"

using eng::TheWorld;

namespace eng {
namespace {
struct AudioState {
    AudioOutputFactory factory = MakeOpenAlOutput;
    std::unique_ptr<AudioOutput> output;
};
AudioState& TheAudio() {
    static AudioState state;
    return state;
}
}  // namespace

void SetAudioOutputFactory(AudioOutputFactory factory) { TheAudio().factory = factory; }
AudioOutput* Audio() { return TheAudio().output.get(); }

void ResetAudio() {
    AudioState& a = TheAudio();
    if (a.output) a.output->Close();
    a.output.reset();
}

}  // namespace eng

// Without a device (headless, or none plugged in) sounds are recorded only;
// a device that fails to open is a warning, and the game goes on silent.
void SoundEngine::Init() {
    TheWorld().CheckSingle(eng::Single::kSoundEngine, "SoundEngine.Init");
    TheWorld().soundEngineStarted = true;
    eng::RecordSound("engine", "Init");
    eng::AudioState& a = eng::TheAudio();
    if (a.output || !a.factory || eng::GetConfig().backend == eng::BackendKind::kHeadless) {
        if (!a.output) eng::Log("audio: no device, sound calls are recorded only");
        return;
    }
    std::string error;
    a.output = a.factory(&error);
    if (!a.output) {
        eng::Warn("audio: no sound device could be opened (" + error + "); the game runs silent");
        return;
    }
    eng::Log("audio: device " + a.output->Name());
}

SoundListener SoundEngine::GetListener() {
    TheWorld().CheckSingle(eng::Single::kSoundEngine, "SoundEngine.GetListener");
    return SoundListener();
}

void SoundEngine::Release() {
    eng::RecordSound("engine", "Release");
    eng::ResetAudio();
    TheWorld().Release(eng::Single::kSoundEngine);
}
