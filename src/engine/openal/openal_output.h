// The sound device: OpenAL Soft behind the engine's sound objects (audio.h).
//
// - Volumes: gain = 10^(volume / 2000); -10000 and below is silence.
// - Sound2D pan: DirectSound's law, the far channel lowered by |pan|
//   hundredths of a decibel (+-10000 leaves one side only), rendered by
//   placing the sound at the angle whose constant-power pan gives the same
//   balance.
// - Frequency: the playback rate in hertz against the file's own (0: its own).
// - Sound3D: inverse-distance fading from 1 unit (100 world units) on, scaled
//   by the listener factor (the roll-off); positions and velocities turn from
//   the left-handed world into OpenAL's right-handed space (z negated).
// - Music: one MP3 track at a time, streamed (mp3_stream.h).
#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#include <memory>
#include <string>
#include <unordered_map>

#include "audio.h"
#include "openal/mp3_stream.h"

namespace eng::openal {

class OpenAlOutput final : public AudioOutput {
public:
    // The default output device; null with the reason when none can be opened.
    static std::unique_ptr<OpenAlOutput> OpenDevice(std::string* error);
    // A device that mixes into memory only when Render is called (tests and
    // headless runs): 16-bit stereo at the rate given.
    static std::unique_ptr<OpenAlOutput> OpenLoopback(int rate, std::string* error);
    ~OpenAlOutput() override { Close(); }

    // Loopback only: mixes the next frames into interleaved left/right samples.
    void Render(int16_t* stereo, int frames);

    std::string Name() const override { return name_; }
    bool LoadSound(uint32_t id, const WaveData& wave, bool positional, std::string* error) override;
    void PlaySound(uint32_t id) override;
    void StopSound(uint32_t id) override;
    void SetSoundVolume(uint32_t id, int32_t volume) override;
    void SetSoundLooping(uint32_t id, bool looping) override;
    void SetSoundFrequency(uint32_t id, int32_t hertz) override;
    void SetSoundPlayPosition(uint32_t id, int32_t position) override;
    void SetSoundPan(uint32_t id, int32_t pan) override;
    void SetSoundPosition(uint32_t id, Vector position) override;
    void SetSoundVelocity(uint32_t id, Vector velocity) override;
    bool IsSoundPlaying(uint32_t id) const override;
    void ReleaseSound(uint32_t id) override;
    void SetListener(Vector position, Vector front, Vector top, Vector velocity, float factor) override;
    bool LoadMusic(const std::string& path, std::string* error) override;
    void PlayMusic() override;
    void PauseMusic() override;
    void StopMusic() override;
    int MusicState() const override;
    void SetMusicVolume(int32_t volume) override;
    void Close() override;

private:
    struct Sound {
        ALuint source = 0, buffer = 0;
        bool positional = false, stereo = false;
        int rate = 0;
    };
    OpenAlOutput() = default;
    bool Start(ALCdevice* device, const ALCint* attributes, std::string* error);
    const Sound* Find(uint32_t id) const;

    std::string name_;
    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    bool loopback_ = false;
    bool spatializeStereo_ = false;
    float rolloff_ = 1;
    std::unordered_map<uint32_t, Sound> sounds_;
    std::unique_ptr<Mp3Stream> music_;
    float musicGain_ = 1;
};

// Gain of a volume in hundredths of a decibel.
float GainOf(int32_t volume);
// The source azimuth in radians (negative left) that renders a pan.
float PanAngle(int32_t pan);

}  // namespace eng::openal
