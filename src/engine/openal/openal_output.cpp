/*
 * Plays the game's sounds and music through OpenAL. OpenDevice and OpenLoopback each make a device
 * and hand it to Start, which sets up the context that the other calls work on. A loaded sound has
 * a buffer and a source of its own, kept under its id, and calls with an unknown id do nothing.
 * Music is a single Mp3Stream beside them. The rolloff and the music gain are remembered here, so
 * that sounds and tracks loaded later get them too.
 */
#include "openal/openal_output.h"

#include <AL/alext.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "context.h"
#include "math3d.h"

namespace eng::openal {
namespace {

// Game space (left-handed) to OpenAL's (right-handed).
void Put3(ALuint source, ALenum what, Vector v) { alSource3f(source, what, v.x, v.y, -v.z); }

// An extension function has to be looked up by name; the result is null where OpenAL lacks it.
LPALCLOOPBACKOPENDEVICESOFT LoopbackOpen() {
    return reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
}

// OpenAL Soft keeps to the first backend that starts, even when it then
// cannot open a device (ALSA on a machine without a sound card): with no
// card and no sound server in sight, its silent driver is chosen before the
// first OpenAL call. A driver list the player set is left alone.
void ChooseDriverBeforeFirstUse() {
    static bool chosen = false;
    if (chosen) return;
    chosen = true;
    if (std::getenv("ALSOFT_DRIVERS") != nullptr) return;
    std::error_code ec;
    bool card = false;
    // With an error code given, a missing /dev/snd makes an empty loop instead of an exception,
    // and card stays false.
    for (const auto& entry : std::filesystem::directory_iterator("/dev/snd", ec))
        if (entry.path().filename().string().rfind("pcm", 0) == 0) card = true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const bool server = std::getenv("PULSE_SERVER") != nullptr ||
                        (runtime != nullptr && (std::filesystem::exists(std::string(runtime) + "/pulse/native", ec) ||
                                                std::filesystem::exists(std::string(runtime) + "/pipewire-0", ec)));
    if (!card && !server) {
        setenv("ALSOFT_DRIVERS", "null", 0);
        Warn("audio: no sound card or sound server found; sound plays on a silent device");
    }
}

}  // namespace

// Volumes are hundredths of a decibel below full: -600 gives about 0.5 and -2000 gives 0.1. From
// -10000 down the result is true silence, and values above 0 do not amplify.
float GainOf(int32_t volume) {
    if (volume <= -10000) return 0;
    if (volume >= 0) return 1;
    return std::pow(10.0f, static_cast<float>(volume) / 2000.0f);
}

// Turns the two sides' gains into a direction, from -pi/2 (left) over 0 (ahead) to pi/2 (right). A
// pan of 600 leaves the left at about 0.5, so the balance is about 63 degrees, 18 past the centre,
// and the angle twice that, about 37 degrees.
float PanAngle(int32_t pan) {
    // DirectSound: the far side drops by |pan| hundredths of a decibel.
    const float left = pan > 0 ? GainOf(-pan) : 1, right = pan < 0 ? GainOf(pan) : 1;
    const float balance = std::atan2(right, left);  // 0 all left, pi/4 centre, pi/2 all right
    return (balance - kPi / 4) * 2;
}

std::unique_ptr<OpenAlOutput> OpenAlOutput::OpenDevice(std::string* error) {
    ChooseDriverBeforeFirstUse();
    ALCdevice* device = alcOpenDevice(nullptr);
    if (device == nullptr) {
        *error = "OpenAL cannot open a sound device";
        return nullptr;
    }
    std::unique_ptr<OpenAlOutput> out(new OpenAlOutput());
    const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    out->name_ = std::string("OpenAL ") + (name != nullptr ? name : "device");
    // The game sends nothing to effect slots: a context without sends mixes
    // the same and holds less (OpenAL Soft keeps each of its voices' send
    // state up front, about 0.7 MB for two sends).
    const ALCint attributes[] = {ALC_MAX_AUXILIARY_SENDS, 0, 0};
    // From here the device belongs to the output, and Start closes it if the context fails.
    if (!out->Start(device, attributes, error)) return nullptr;
    return out;
}

std::unique_ptr<OpenAlOutput> OpenAlOutput::OpenLoopback(int rate, std::string* error) {
    if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") == ALC_FALSE || LoopbackOpen() == nullptr) {
        *error = "OpenAL has no loopback device";
        return nullptr;
    }
    ALCdevice* device = LoopbackOpen()(nullptr);
    if (device == nullptr) {
        *error = "OpenAL cannot open a loopback device";
        return nullptr;
    }
    std::unique_ptr<OpenAlOutput> out(new OpenAlOutput());
    out->name_ = "OpenAL loopback";
    out->loopback_ = true;
    // A loopback device has no hardware to take a format from, so it must be named here: stereo
    // 16-bit, as Render's buffer expects. HRTF is off so that the output is not filtered for
    // headphones.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT,
                                 ALC_FREQUENCY, rate, ALC_HRTF_SOFT, ALC_FALSE, ALC_MAX_AUXILIARY_SENDS, 0, 0};
    if (!out->Start(device, attributes, error)) return nullptr;
    return out;
}

bool OpenAlOutput::Start(ALCdevice* device, const ALCint* attributes, std::string* error) {
    // Stored before anything can fail, so that Close finds the device to close.
    device_ = device;
    context_ = alcCreateContext(device, attributes);
    if (context_ == nullptr || alcMakeContextCurrent(context_) == ALC_FALSE) {
        *error = "OpenAL cannot start mixing on " + name_;
        Close();
        return false;
    }
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    // Asked after the context is made current, because the answer belongs to the current context.
    spatializeStereo_ = alIsExtensionPresent("AL_SOFT_source_spatialize") == AL_TRUE;
    return true;
}

// Mixes the next frames of a loopback device; a real device does this by itself, so there the call
// does nothing. The buffer must hold two values for each frame.
void OpenAlOutput::Render(int16_t* stereo, int frames) {
    if (!loopback_ || device_ == nullptr) return;
    static auto render =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (render != nullptr) render(device_, stereo, frames);
}

const OpenAlOutput::Sound* OpenAlOutput::Find(uint32_t id) const {
    auto it = sounds_.find(id);
    return it == sounds_.end() ? nullptr : &it->second;
}

bool OpenAlOutput::LoadSound(uint32_t id, const WaveData& wave, bool positional, std::string* error) {
    // A sound already under this id goes first. If the new one then fails, the id is left with no
    // sound at all.
    ReleaseSound(id);
    Sound s;
    s.positional = positional;
    s.stereo = wave.channels == 2;
    s.rate = wave.rate;
    // Older errors are dropped here, so the one check below covers making the buffer, filling it
    // and making the source.
    alGetError();
    alGenBuffers(1, &s.buffer);
    const ALenum format = wave.channels == 2 ? (wave.bits == 16 ? AL_FORMAT_STEREO16 : AL_FORMAT_STEREO8)
                                             : (wave.bits == 16 ? AL_FORMAT_MONO16 : AL_FORMAT_MONO8);
    alBufferData(s.buffer, format, wave.samples.data(), static_cast<ALsizei>(wave.samples.size()), wave.rate);
    alGenSources(1, &s.source);
    if (alGetError() != AL_NO_ERROR) {
        if (s.source != 0) alDeleteSources(1, &s.source);
        alDeleteBuffers(1, &s.buffer);
        *error = "OpenAL cannot take it (out of sound sources or memory)";
        return false;
    }
    alSourcei(s.source, AL_BUFFER, static_cast<ALint>(s.buffer));
    if (positional) {
        alSourcei(s.source, AL_SOURCE_RELATIVE, AL_FALSE);
        // Full loudness up to distance 1, then falling: with a rolloff of 1, a sound at distance 4
        // has a gain of 1/4.
        alSourcef(s.source, AL_REFERENCE_DISTANCE, 1);
        alSourcef(s.source, AL_ROLLOFF_FACTOR, rolloff_);
    } else {
        // Not positional: the source stays with the listener and distance does not matter, which
        // leaves its position free for SetSoundPan.
        alSourcei(s.source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(s.source, AL_POSITION, 0, 0, 0);
        alSourcef(s.source, AL_ROLLOFF_FACTOR, 0);
    }
    sounds_[id] = s;
    return true;
}

// A sound that plays runs on; a stopped one goes on where it stopped; one
// that ended starts again.
void OpenAlOutput::PlaySound(uint32_t id) {
    if (const Sound* s = Find(id)) {
        ALint state = 0;
        alGetSourcei(s->source, AL_SOURCE_STATE, &state);
        // Playing a source that already plays would start it again from the beginning.
        if (state != AL_PLAYING) alSourcePlay(s->source);
    }
}

void OpenAlOutput::StopSound(uint32_t id) {
    if (const Sound* s = Find(id)) {
        ALint state = 0;
        alGetSourcei(s->source, AL_SOURCE_STATE, &state);
        // Paused rather than stopped, since OpenAL forgets the place in a stopped source.
        if (state == AL_PLAYING) alSourcePause(s->source);
    }
}

void OpenAlOutput::SetSoundVolume(uint32_t id, int32_t volume) {
    if (const Sound* s = Find(id)) alSourcef(s->source, AL_GAIN, GainOf(volume));
}

void OpenAlOutput::SetSoundLooping(uint32_t id, bool looping) {
    if (const Sound* s = Find(id)) alSourcei(s->source, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
}

void OpenAlOutput::SetSoundFrequency(uint32_t id, int32_t hertz) {
    if (const Sound* s = Find(id)) {
        // OpenAL takes a ratio and not a rate: a 22050 Hz sound set to 44100 gets pitch 2. Zero or
        // less means the sound's own rate.
        float pitch = hertz > 0 && s->rate > 0 ? static_cast<float>(hertz) / static_cast<float>(s->rate) : 1.0f;
        alSourcef(s->source, AL_PITCH, std::fmin(std::fmax(pitch, 0.001f), 100.0f));
    }
}

// Milliseconds into the sound; a sound that ended is set back to the start
// so that the next Play starts there.
void OpenAlOutput::SetSoundPlayPosition(uint32_t id, int32_t position) {
    if (const Sound* s = Find(id)) {
        ALint state = 0;
        alGetSourcei(s->source, AL_SOURCE_STATE, &state);
        if (state == AL_STOPPED) alSourceRewind(s->source);
        // 1500 becomes 1.5 s; a negative position counts as the start.
        alSourcef(s->source, AL_SEC_OFFSET, position > 0 ? static_cast<float>(position) / 1000.0f : 0.0f);
    }
}

void OpenAlOutput::SetSoundPan(uint32_t id, int32_t pan) {
    const Sound* s = Find(id);
    if (s == nullptr || s->positional) return;
    const float angle = PanAngle(pan);
    // A point on a circle of radius 1 around the listener, where -z is ahead: a centred pan gives
    // (0, 0, -1), full right (1, 0, 0). As these sources have no rolloff, only the direction
    // counts.
    alSource3f(s->source, AL_POSITION, std::sin(angle), 0, -std::cos(angle));
    // OpenAL plays stereo buffers as they are and ignores their position. Where the extension
    // exists, it is switched on for a panned sound and off again at the centre, which brings back
    // the plain two channels.
    if (s->stereo && spatializeStereo_)
        alSourcei(s->source, AL_SOURCE_SPATIALIZE_SOFT, pan != 0 ? AL_TRUE : AL_FALSE);
}

void OpenAlOutput::SetSoundPosition(uint32_t id, Vector position) {
    // Sounds that are not positional are passed over, or this would overwrite the place their pan
    // gave them.
    if (const Sound* s = Find(id); s != nullptr && s->positional) Put3(s->source, AL_POSITION, position);
}

void OpenAlOutput::SetSoundVelocity(uint32_t id, Vector velocity) {
    if (const Sound* s = Find(id); s != nullptr && s->positional) Put3(s->source, AL_VELOCITY, velocity);
}

bool OpenAlOutput::IsSoundPlaying(uint32_t id) const {
    const Sound* s = Find(id);
    if (s == nullptr) return false;
    ALint state = 0;
    alGetSourcei(s->source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

void OpenAlOutput::ReleaseSound(uint32_t id) {
    auto it = sounds_.find(id);
    if (it == sounds_.end()) return;
    alSourceStop(it->second.source);
    // The source must let go of the buffer before the buffer can be deleted.
    alSourcei(it->second.source, AL_BUFFER, 0);
    alDeleteSources(1, &it->second.source);
    alDeleteBuffers(1, &it->second.buffer);
    sounds_.erase(it);
}

void OpenAlOutput::SetListener(Vector position, Vector front, Vector top, Vector velocity, float factor) {
    alListener3f(AL_POSITION, position.x, position.y, -position.z);
    alListener3f(AL_VELOCITY, velocity.x, velocity.y, -velocity.z);
    // The game's front points away from the view; a missing or parallel top is "up".
    Vector at{-front.x, front.y, -front.z};
    // Without a front the listener looks along the game's +z, which the sign change below turns
    // into OpenAL's ahead.
    if (Length(at) < 1e-6f) at = {0, 0, 1};
    at = Normalized(at);
    Vector up = Length(top) < 1e-6f ? Vector{0, 1, 0} : Normalized(top);
    // A top along the view gives no sideways direction. World up takes its place, or the z axis
    // when the view itself is nearly vertical.
    if (Length(Cross(at, up)) < 1e-4f) up = std::fabs(at.y) < 0.9f ? Vector{0, 1, 0} : Vector{0, 0, 1};
    const ALfloat orientation[6] = {at.x, at.y, -at.z, up.x, up.y, -up.z};
    alListenerfv(AL_ORIENTATION, orientation);
    // A negative factor keeps the rolloff as it was. A new one goes to the positional sounds now
    // loaded and is kept for LoadSound.
    if (factor >= 0 && factor != rolloff_) {
        rolloff_ = factor;
        for (auto& [id, s] : sounds_)
            if (s.positional) alSourcef(s.source, AL_ROLLOFF_FACTOR, rolloff_);
    }
}

bool OpenAlOutput::LoadMusic(const std::string& path, std::string* error) {
    // The old track gives back its source and buffers before the new one asks for its own. After a
    // failed load there is no music, and the music calls do nothing.
    music_.reset();
    music_ = Mp3Stream::Open(path, error);
    if (!music_) return false;
    // A new source starts at full gain, so the last volume set is put on it again.
    music_->SetGain(musicGain_);
    return true;
}

void OpenAlOutput::PlayMusic() {
    if (music_) music_->Play();
}
void OpenAlOutput::PauseMusic() {
    if (music_) music_->Pause();
}
void OpenAlOutput::StopMusic() {
    if (music_) music_->Stop();
}
int OpenAlOutput::MusicState() const { return music_ ? music_->GetState() : Mp3Stream::kStopped; }
void OpenAlOutput::SetMusicVolume(int32_t volume) {
    musicGain_ = GainOf(volume);
    if (music_) music_->SetGain(musicGain_);
}

void OpenAlOutput::Close() {
    // Music and sounds go first, as their OpenAL objects need the context; its reset also ends the
    // streaming thread. The context follows and the device comes last. Each step passes over what
    // is absent, so a half-started output or a second call does no harm.
    music_.reset();
    while (!sounds_.empty()) ReleaseSound(sounds_.begin()->first);
    if (context_ != nullptr) {
        if (alcGetCurrentContext() == context_) alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
    }
    context_ = nullptr;
    if (device_ != nullptr) alcCloseDevice(device_);
    device_ = nullptr;
}

}  // namespace eng::openal

namespace eng {

std::unique_ptr<AudioOutput> MakeOpenAlOutput(std::string* error) { return openal::OpenAlOutput::OpenDevice(error); }

}  // namespace eng
