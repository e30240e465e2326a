// One MP3 track streamed through an OpenAL source: the track is decoded
// (mp3_decoder.h) into a few queued buffers, refilled as they play out, on a
// background thread; or, for a caller that drives the stream itself (tests,
// the fuzzer), one Pump at a time.
#pragma once

#include <AL/al.h>

#include <array>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "mp3_decoder.h"

namespace eng::openal {

class Mp3Stream {
public:
    // MusicPlayer::State values.
    enum State { kStopped = 0, kPlaying = 2, kPaused = 3, kEnded = 4 };
    enum class Refill { kOnItsOwnThread, kByPump };

    // Null with the reason when the file cannot be decoded or no source is left.
    static std::unique_ptr<Mp3Stream> Open(const std::string& path, std::string* error,
                                           Refill refill = Refill::kOnItsOwnThread);
    ~Mp3Stream();
    Mp3Stream(const Mp3Stream&) = delete;
    Mp3Stream& operator=(const Mp3Stream&) = delete;

    void Play();   // from where it paused, or from the start
    void Pause();
    void Stop();   // back to the start
    int GetState();
    void SetGain(float gain);
    // Takes back the buffers that have played, refills them, and notes the
    // end of the track: what the stream's own thread does every 10 ms.
    void Pump();

private:
    Mp3Stream() = default;
    void Run();
    void PumpLocked();
    bool Fill(ALuint buffer);  // false when the track has no more samples
    void Rewind();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::thread thread_;
    bool quit_ = false;
    Mp3Decoder decoder_;
    ALuint source_ = 0;
    std::array<ALuint, 4> buffers_{};
    std::vector<unsigned char> chunk_;
    State state_ = kStopped;
    bool decodedAll_ = false;
};

}  // namespace eng::openal
