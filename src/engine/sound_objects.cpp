// Sound effects and the listener. Every call is recorded under the sound's
// label; the sound's own state runs on the engine clock so that IsPlaying
// answers without a device, and a device (audio.h) gets each call too.
//
// Play on a sound that is playing lets it run on; on a sound that ended it
// starts again from the beginning; after Stop it resumes where it stopped
// (SetPlayPosition(0) rewinds). Play positions are milliseconds.
#include <cmath>
#include <filesystem>

#include "audio.h"
#include "engine.h"
#include "world.h"

using eng::TheWorld;

namespace eng {
namespace {

void Record(const SoundObject& s, const char* operation, std::initializer_list<double> args = {},
            const std::string& text = std::string()) {
    RecordSound(s.label, operation, args, text);
}

// Ends the program on a handle that finds no sound, so callers use the reference without a check.
// The table holds each sound by pointer, so the reference stays good while other sounds are added,
// until this one is removed.
SoundObject& Get(Handle h, const char* operation) { return TheWorld().sounds.Get(h, operation); }

// The set frequency over the file's own sample rate: 44100 on a 22050 file gives 2, twice the
// speed. Without a positive value for both, the sound runs at its normal rate.
double PlaybackRate(const SoundObject& s) {
    return s.frequency > 0 && s.baseFrequency > 0 ? static_cast<double>(s.frequency) / s.baseFrequency : 1.0;
}

// Seconds into the sound now.
double PositionNow(const SoundObject& s) {
    // While stopped, startOffset is itself the place to resume from; while playing, it is the
    // place reached at startedAt. An offset of 2 started 3 seconds ago at rate 2 gives 8. The
    // result is not wrapped for a looping sound nor cut at the end.
    if (!s.playing) return s.startOffset;
    return s.startOffset + (TimeOfDay() - s.startedAt) * PlaybackRate(s);
}

// The playing flag stays set when a sound runs out, so the end is worked out here from the clock.
// Play relies on this to tell an ended sound from a stopped one.
bool StillPlaying(const SoundObject& s) {
    if (!s.playing) return false;
    // A negative duration counts as an unknown length, and such a sound plays until it is stopped.
    if (s.looping || s.durationSeconds < 0) return true;
    return PositionNow(s) < s.durationSeconds;
}

Handle Load(Handle old, const std::string& file, const std::string& label, bool positional, const char* operation) {
    // Remove frees the slot and Add takes the one freed last, so a reload keeps its index under a
    // new generation, and copies of the old handle stop finding a sound.
    if (TheWorld().sounds.Find(old)) TheWorld().sounds.Remove(old, operation);
    std::string path = ResolvePath(file);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec))
        Fatal(std::string(operation) + ": the sound " + file + " is missing (looked for " + path + ")");
    // Read and judged here, device or not: a data folder that starts silent
    // must start on a machine with sound, with the same message either way.
    WaveData wave;
    std::string error;
    if (!ReadWave(path, &wave, &error))
        Fatal(std::string(operation) + ": the sound " + file + " cannot be played: " + error);
    auto s = std::make_unique<SoundObject>();
    s->positional = positional;
    s->label = label;
    s->file = file;
    s->durationSeconds = wave.Seconds();
    // The rate that later SetFrequency calls are measured against.
    s->baseFrequency = wave.rate;
    Handle h = TheWorld().sounds.Add(std::move(s));
    // The pointer was moved into the table, so the sound is reached through its new handle from
    // here on.
    SoundObject& sound = Get(h, operation);
    Record(sound, "Load", {}, file);
    // The device knows a sound by index alone, without the generation. Later calls therefore go
    // through Get first, which keeps an outdated handle from reaching whatever sound now has that
    // index.
    if (AudioOutput* audio = Audio()) {
        if (!audio->LoadSound(h.index, wave, positional, &error))
            Fatal(std::string(operation) + ": the sound " + file + " cannot be played: " + error);
    }
    return h;
}

void Play(Handle h, const char* operation) {
    SoundObject& s = Get(h, operation);
    Record(s, "Play");
    // A sound still running keeps its start time, since setting it again would throw its position
    // back.
    if (!StillPlaying(s)) {
        double offset = s.playing ? 0 : s.startOffset;  // ended: from the top
        // An offset at or past the end would finish at once: after SetPlayPosition(5000) on a
        // stopped sound of 3 seconds, Play starts from 0.
        if (s.durationSeconds >= 0 && offset >= s.durationSeconds) offset = 0;
        s.startOffset = offset;
        s.startedAt = TimeOfDay();
        s.playing = true;
    }
    if (AudioOutput* audio = Audio()) audio->PlaySound(h.index);
}

void Stop(Handle h, const char* operation) {
    SoundObject& s = Get(h, operation);
    Record(s, "Stop");
    if (s.playing) {
        // Read before the flag is cleared, because PositionNow gives only the old startOffset for
        // a stopped sound.
        double at = PositionNow(s);
        // A sound that had already ended rewinds, and one cut short keeps its place. A looping one
        // keeps its place within the current pass: 7.5 seconds into a 2 second loop leaves 1.5.
        s.startOffset = s.durationSeconds >= 0 && !s.looping && at >= s.durationSeconds ? 0 : at;
        if (s.looping && s.durationSeconds > 0) s.startOffset = std::fmod(at, s.durationSeconds);
    }
    s.playing = false;
    if (AudioOutput* audio = Audio()) audio->StopSound(h.index);
}

void SetVolume(Handle h, int32_t volume, const char* operation) {
    SoundObject& s = Get(h, operation);
    Record(s, "SetVolume", {static_cast<double>(volume)});
    s.volume = volume;
    if (AudioOutput* audio = Audio()) audio->SetSoundVolume(h.index, volume);
}

void SetLooping(Handle h, bool looping, const char* operation) {
    SoundObject& s = Get(h, operation);
    Record(s, "SetLooping", {looping ? 1.0 : 0.0});
    if (s.playing) {  // keep the position continuous across the change
        s.startOffset = PositionNow(s);
        s.startedAt = TimeOfDay();
    }
    s.looping = looping;
    if (AudioOutput* audio = Audio()) audio->SetSoundLooping(h.index, looping);
}

void SetFrequency(Handle h, int32_t hertz, const char* operation) {
    SoundObject& s = Get(h, operation);
    Record(s, "SetFrequency", {static_cast<double>(hertz)});
    // PositionNow applies the current rate to all the time since startedAt, so the time played so
    // far is folded into startOffset before the frequency changes. Otherwise doubling the rate 10
    // seconds in would jump the position to 20.
    if (s.playing) {
        s.startOffset = PositionNow(s);
        s.startedAt = TimeOfDay();
    }
    s.frequency = hertz;
    if (AudioOutput* audio = Audio()) audio->SetSoundFrequency(h.index, hertz);
}

void SetPlayPosition(Handle h, int32_t position, const char* operation) {
    SoundObject& s = Get(h, operation);
    Record(s, "SetPlayPosition", {static_cast<double>(position)});
    s.startOffset = position / 1000.0;
    // Restarts the count, so a playing sound goes on from the new position. A stopped one ignores
    // this time, and Play sets it again.
    s.startedAt = TimeOfDay();
    if (AudioOutput* audio = Audio()) audio->SetSoundPlayPosition(h.index, position);
}

void Release(Handle* h, const char* operation) {
    SoundObject& s = Get(*h, operation);
    // Recorded before Remove, which destroys the sound and the label the record is made under.
    Record(s, "Release");
    if (AudioOutput* audio = Audio()) audio->ReleaseSound(h->index);
    TheWorld().sounds.Remove(*h, operation);
}

// The device takes the listener whole, so each setter stores its part in the world and everything
// is sent again.
void SendListener() {
    const SoundListenerState& l = TheWorld().listener;
    if (AudioOutput* audio = Audio()) audio->SetListener(l.position, l.front, l.top, l.velocity, l.factor);
}

void CheckSoundEngine(const char* operation) { TheWorld().CheckSingle(Single::kSoundEngine, operation); }

}  // namespace
}  // namespace eng

// Uses Find rather than Get, so a sound never loaded or already released answers false instead of
// ending the program.
bool Sound2D::Exists() const { return TheWorld().sounds.Find(h_) != nullptr; }
void Sound2D::Load(const std::string& file, const std::string& label) { h_ = eng::Load(h_, file, label, false, "Sound2D.Load"); }
void Sound2D::Play() { eng::Play(h_, "Sound2D.Play"); }
void Sound2D::Stop() { eng::Stop(h_, "Sound2D.Stop"); }
void Sound2D::SetVolume(int32_t volume) { eng::SetVolume(h_, volume, "Sound2D.SetVolume"); }
void Sound2D::SetLooping(bool looping) { eng::SetLooping(h_, looping, "Sound2D.SetLooping"); }
void Sound2D::SetFrequency(int32_t hertz) { eng::SetFrequency(h_, hertz, "Sound2D.SetFrequency"); }
void Sound2D::SetPlayPosition(int32_t position) { eng::SetPlayPosition(h_, position, "Sound2D.SetPlayPosition"); }
void Sound2D::SetPan(int32_t pan) {
    eng::SoundObject& s = eng::Get(h_, "Sound2D.SetPan");
    eng::Record(s, "SetPan", {static_cast<double>(pan)});
    s.pan = pan;
    if (eng::AudioOutput* audio = eng::Audio()) audio->SetSoundPan(h_.index, pan);
}
bool Sound2D::IsPlaying() const {
    // Get is called only for its check of the handle. With a device open, the device answers
    // rather than the engine clock.
    if (eng::AudioOutput* audio = eng::Audio()) return (eng::Get(h_, "Sound2D.IsPlaying"), audio->IsSoundPlaying(h_.index));
    return eng::StillPlaying(eng::Get(h_, "Sound2D.IsPlaying"));
}
void Sound2D::Release() { eng::Release(&h_, "Sound2D.Release"); }

bool Sound3D::Exists() const { return TheWorld().sounds.Find(h_) != nullptr; }
void Sound3D::Load(const std::string& file, const std::string& label) { h_ = eng::Load(h_, file, label, true, "Sound3D.Load"); }
void Sound3D::Play() { eng::Play(h_, "Sound3D.Play"); }
void Sound3D::Stop() { eng::Stop(h_, "Sound3D.Stop"); }
void Sound3D::SetVolume(int32_t volume) { eng::SetVolume(h_, volume, "Sound3D.SetVolume"); }
void Sound3D::SetLooping(bool looping) { eng::SetLooping(h_, looping, "Sound3D.SetLooping"); }
void Sound3D::SetFrequency(int32_t hertz) { eng::SetFrequency(h_, hertz, "Sound3D.SetFrequency"); }
void Sound3D::SetPlayPosition(int32_t position) { eng::SetPlayPosition(h_, position, "Sound3D.SetPlayPosition"); }
void Sound3D::SetPosition(float x, float y, float z) {
    eng::SoundObject& s = eng::Get(h_, "Sound3D.SetPosition");
    eng::Record(s, "SetPosition", {x, y, z});
    s.position = {x, y, z};
    if (eng::AudioOutput* audio = eng::Audio()) audio->SetSoundPosition(h_.index, s.position);
}
void Sound3D::SetVelocity(float x, float y, float z) {
    eng::SoundObject& s = eng::Get(h_, "Sound3D.SetVelocity");
    eng::Record(s, "SetVelocity", {x, y, z});
    s.velocity = {x, y, z};
    if (eng::AudioOutput* audio = eng::Audio()) audio->SetSoundVelocity(h_.index, s.velocity);
}
bool Sound3D::IsPlaying() const {
    // As for Sound2D, the handle is checked first, then the device answers if there is one and the
    // clock if not.
    if (eng::AudioOutput* audio = eng::Audio()) return (eng::Get(h_, "Sound3D.IsPlaying"), audio->IsSoundPlaying(h_.index));
    return eng::StillPlaying(eng::Get(h_, "Sound3D.IsPlaying"));
}
void Sound3D::Release() { eng::Release(&h_, "Sound3D.Release"); }

void SoundListener::SetPosition(float x, float y, float z) {
    eng::CheckSoundEngine("SoundListener.SetPosition");
    eng::RecordSound("listener", "SetPosition", {x, y, z});
    TheWorld().listener.position = {x, y, z};
    eng::SendListener();
}
void SoundListener::SetOrientation(Vector front, Vector top) {
    eng::CheckSoundEngine("SoundListener.SetOrientation");
    eng::RecordSound("listener", "SetOrientation", {front.x, front.y, front.z, top.x, top.y, top.z});
    // Both vectors are stored before the one send, so the device never gets a new front with an
    // old top.
    TheWorld().listener.front = front;
    TheWorld().listener.top = top;
    eng::SendListener();
}
void SoundListener::SetVelocity(float x, float y, float z) {
    eng::CheckSoundEngine("SoundListener.SetVelocity");
    eng::RecordSound("listener", "SetVelocity", {x, y, z});
    TheWorld().listener.velocity = {x, y, z};
    eng::SendListener();
}
void SoundListener::SetListenerFactor(float factor) {
    eng::CheckSoundEngine("SoundListener.SetListenerFactor");
    eng::RecordSound("listener", "SetListenerFactor", {factor});
    TheWorld().listener.factor = factor;
    eng::SendListener();
}
