// Where sound objects send their calls when a real audio device is open.
// Without one (headless, or before a device backend plugs in) the sound
// objects keep their own state on the engine clock and every call is only
// recorded (RecordSound).
//
// Conventions a device implementation must follow:
// - Volumes are hundredths of a decibel, 0 loudest; pan -10000..10000.
// - Positions and velocities are game world coordinates (already x 0.01);
//   the world is left-handed with y up.
// - The listener's front vector as the game hands it points away from the
//   view on the ground plane (the chase camera passes (-cos a, 0, -sin a)
//   when it looks along (cos a, sin a)); the device looks along
//   (-front.x, front.y, -front.z). A zero-length top vector means "up".
#pragma once

#include <memory>
#include <string>

#include "engine.h"
#include "wave_file.h"

namespace eng {

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual std::string Name() const = 0;

    // Sound effects, by the engine's sound id (the handle's index), from a
    // file the engine has read and judged (ReadWave) already.
    virtual bool LoadSound(uint32_t id, const WaveData& wave, bool positional, std::string* error) = 0;
    virtual void PlaySound(uint32_t id) = 0;
    virtual void StopSound(uint32_t id) = 0;
    virtual void SetSoundVolume(uint32_t id, int32_t volume) = 0;
    virtual void SetSoundLooping(uint32_t id, bool looping) = 0;
    virtual void SetSoundFrequency(uint32_t id, int32_t hertz) = 0;
    virtual void SetSoundPlayPosition(uint32_t id, int32_t position) = 0;
    virtual void SetSoundPan(uint32_t id, int32_t pan) = 0;
    virtual void SetSoundPosition(uint32_t id, Vector position) = 0;
    virtual void SetSoundVelocity(uint32_t id, Vector velocity) = 0;
    virtual bool IsSoundPlaying(uint32_t id) const = 0;
    virtual void ReleaseSound(uint32_t id) = 0;

    virtual void SetListener(Vector position, Vector front, Vector top, Vector velocity, float factor) = 0;

    // One music track at a time.
    virtual bool LoadMusic(const std::string& path, std::string* error) = 0;
    virtual void PlayMusic() = 0;
    virtual void PauseMusic() = 0;
    virtual void StopMusic() = 0;
    virtual int MusicState() const = 0;  // MusicPlayer::State
    virtual void SetMusicVolume(int32_t volume) = 0;

    virtual void Close() = 0;
};

// Plugs a device in (SoundEngine::Init asks the factory, if one is set);
// null means record only.
using AudioOutputFactory = std::unique_ptr<AudioOutput> (*)(std::string* error);
void SetAudioOutputFactory(AudioOutputFactory factory);
// The real device (OpenAL Soft), the factory unless another is set.
std::unique_ptr<AudioOutput> MakeOpenAlOutput(std::string* error);
AudioOutput* Audio();  // the open device or null

}  // namespace eng
