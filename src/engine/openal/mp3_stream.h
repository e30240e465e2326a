// One MP3 track streamed through an OpenAL source: libmpg123 decodes it on a
// background thread into a few queued buffers, refilled as they play out.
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

struct mpg123_handle_struct;

namespace eng::openal {

class Mp3Stream {
public:
    // MusicPlayer::State values.
    enum State { kStopped = 0, kPlaying = 2, kPaused = 3, kEnded = 4 };

    // Null with the reason when the file cannot be decoded or no source is left.
    static std::unique_ptr<Mp3Stream> Open(const std::string& path, std::string* error);
    ~Mp3Stream();
    Mp3Stream(const Mp3Stream&) = delete;
    Mp3Stream& operator=(const Mp3Stream&) = delete;

    void Play();   // from where it paused, or from the start
    void Pause();
    void Stop();   // back to the start
    int GetState();
    void SetGain(float gain);

private:
    Mp3Stream() = default;
    void Run();
    bool Fill(ALuint buffer);  // false when the track has no more samples
    void Rewind();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::thread thread_;
    bool quit_ = false;
    mpg123_handle_struct* decoder_ = nullptr;
    long rate_ = 0;
    int channels_ = 0;
    ALuint source_ = 0;
    std::array<ALuint, 4> buffers_{};
    std::vector<unsigned char> chunk_;
    State state_ = kStopped;
    bool decodedAll_ = false;
};

}  // namespace eng::openal
