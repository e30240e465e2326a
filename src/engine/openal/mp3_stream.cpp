/*
 * Plays one MP3 track by decoding it piece by piece into a ring of OpenAL buffers. Play fills the
 * queue from the start of the track; after that PumpLocked takes back played buffers and fills
 * them again until the decoder has no more, and the track ends once the source has run dry. The
 * decoder, source and state are shared by the callers and the refilling thread, so the public
 * calls take the mutex, and Fill, Rewind and PumpLocked count on it being held.
 */
#include "openal/mp3_stream.h"

#include <chrono>

namespace eng::openal {
namespace {

// Four buffers hold about 0.74 s, which is how late a refill may come before the sound breaks off.
constexpr size_t kChunkBytes = 32768;  // about 0.19 s of 44.1 kHz stereo

}  // namespace

std::unique_ptr<Mp3Stream> Mp3Stream::Open(const std::string& path, std::string* error, Refill refill) {
    std::unique_ptr<Mp3Stream> s(new Mp3Stream());
    if (!s->decoder_.Open(path, error)) return nullptr;
    s->chunk_.resize(kChunkBytes);
    // Clears an older error, so that the check below speaks for alGenSources alone.
    alGetError();
    alGenSources(1, &s->source_);
    if (alGetError() != AL_NO_ERROR) {
        // Zero tells the destructor that there is no source or buffer to delete.
        s->source_ = 0;
        *error = "no sound source is free for the music";
        return nullptr;
    }
    // Fixed to the listener and without rolloff, the music keeps its loudness wherever the
    // listener goes.
    alSourcei(s->source_, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(s->source_, AL_POSITION, 0, 0, 0);
    alSourcef(s->source_, AL_ROLLOFF_FACTOR, 0);
    alGenBuffers(static_cast<ALsizei>(s->buffers_.size()), s->buffers_.data());
    // Started last, when the thread can find everything in place. The plain pointer stays good
    // because the destructor joins the thread before the members go.
    if (refill == Refill::kOnItsOwnThread) s->thread_ = std::thread([raw = s.get()] { raw->Run(); });
    return s;
}

Mp3Stream::~Mp3Stream() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
    // Joined with the lock released, since Run needs it to see quit_ and leave.
    if (thread_.joinable()) thread_.join();
    if (source_ != 0) {
        alSourceStop(source_);
        // OpenAL does not delete a buffer that a source still holds, so the queue is let go first.
        alSourcei(source_, AL_BUFFER, 0);
        alDeleteSources(1, &source_);
        alDeleteBuffers(static_cast<ALsizei>(buffers_.size()), buffers_.data());
    }
}

bool Mp3Stream::Fill(ALuint buffer) {
    const size_t filled = decoder_.Read(chunk_.data(), chunk_.size());
    if (filled == 0) return false;
    // OpenAL copies the samples, so one chunk serves all the buffers in turn.
    alBufferData(buffer, decoder_.Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, chunk_.data(),
                 static_cast<ALsizei>(filled), static_cast<ALsizei>(decoder_.Rate()));
    alSourceQueueBuffers(source_, 1, &buffer);
    return true;
}

// Empties the queue and starts decoding at the top (the lock is held).
void Mp3Stream::Rewind() {
    alSourceStop(source_);
    // This empties the queue only on a source that is not playing or paused, hence the stop before
    // it.
    alSourcei(source_, AL_BUFFER, 0);
    // A track that cannot be wound back has nothing more to play.
    decodedAll_ = !decoder_.Rewind();
}

void Mp3Stream::Play() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (state_ == kPlaying) return;
    // A paused source still has its queue and its place in it; from any other state the track
    // starts over.
    if (state_ != kPaused) {
        Rewind();
        for (ALuint buffer : buffers_)
            if (decodedAll_ || !Fill(buffer)) {
                decodedAll_ = true;
                break;
            }
    }
    alSourcePlay(source_);
    state_ = kPlaying;
    wake_.notify_all();
}

void Mp3Stream::Pause() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (state_ != kPlaying) return;
    alSourcePause(source_);
    state_ = kPaused;
}

void Mp3Stream::Stop() {
    std::lock_guard<std::mutex> lock(mutex_);
    Rewind();
    state_ = kStopped;
}

int Mp3Stream::GetState() {
    std::lock_guard<std::mutex> lock(mutex_);
    return state_;
}

void Mp3Stream::SetGain(float gain) {
    std::lock_guard<std::mutex> lock(mutex_);
    alSourcef(source_, AL_GAIN, gain);
}

void Mp3Stream::Pump() {
    std::lock_guard<std::mutex> lock(mutex_);
    PumpLocked();
}

void Mp3Stream::Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!quit_) {
        // The wait gives up the lock, which lets Play, Pause and the others in between two rounds.
        wake_.wait_for(lock, std::chrono::milliseconds(10));
        if (!quit_) PumpLocked();
    }
}

void Mp3Stream::PumpLocked() {
    if (state_ != kPlaying) return;
    ALint processed = 0;
    alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
    while (processed-- > 0) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source_, 1, &buffer);
        // Once the track is decoded, buffers taken back stay out, so the queue shrinks to nothing.
        if (!decodedAll_ && !Fill(buffer)) decodedAll_ = true;
    }
    ALint playing = 0, queued = 0;
    alGetSourcei(source_, AL_SOURCE_STATE, &playing);
    alGetSourcei(source_, AL_BUFFERS_QUEUED, &queued);
    if (playing != AL_STOPPED) return;
    // A stopped source means the end only with an empty queue and nothing left to decode.
    if (queued == 0 && decodedAll_) {
        state_ = kEnded;
    } else if (queued > 0) {
        alSourcePlay(source_);  // the decoder fell behind: go on where it ran dry
    }
}

}  // namespace eng::openal
