// An MP3 track decoded to 16-bit samples at the file's own rate and
// channels (libmpg123). The one judge of a music file: the engine's clock
// takes a track's length from here and the sound device streams its
// samples from here, so a track is accepted or refused alike with or without
// a device. Only regular files are opened.
#pragma once

#include <cstddef>
#include <string>

struct mpg123_handle_struct;

namespace eng {

// What a track's ID3 tags say it is, as UTF-8 text without control
// characters; empty where the track does not say.
struct Mp3Tags {
    std::string title, artist;
};

class Mp3Decoder {
public:
    Mp3Decoder() = default;
    ~Mp3Decoder();
    Mp3Decoder(const Mp3Decoder&) = delete;
    Mp3Decoder& operator=(const Mp3Decoder&) = delete;

    // False with the reason when the file is not a playable MP3 track.
    bool Open(const std::string& path, std::string* error);
    bool IsOpen() const { return decoder_ != nullptr; }
    long Rate() const { return rate_; }
    int Channels() const { return channels_; }
    size_t FrameBytes() const { return static_cast<size_t>(2 * channels_); }

    // Up to `bytes` of samples (whole frames only) into `out`; 0 at the end
    // of the track, or where a damaged track cannot go on.
    size_t Read(unsigned char* out, size_t bytes);
    // Back to the first sample, exactly as first opened; false when the
    // track cannot be opened again (it has gone, or changed into no track).
    bool Rewind();
    // The track's length in seconds, -1 when it cannot be told. Measured by
    // a decoder of its own, so reading goes on where it was.
    double Seconds() const;
    // The title and artist of the ID3v2 tag, or where it gives none of the
    // ID3v1 tag at the end of the file. Read by a decoder of its own.
    Mp3Tags Tags() const;
    // Both of the above from one reading of the track.
    void Measure(double* seconds, Mp3Tags* tags) const;

private:
    void Close();

    std::string path_;
    mpg123_handle_struct* decoder_ = nullptr;
    int fd_ = -1;
    long rate_ = 0;
    int channels_ = 0;
};

}  // namespace eng
