// Small sound files made by the tests.
#pragma once

#include <cmath>
#include <cstdint>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

namespace audio_test {

// Appends the low bytes of the value, lowest first, as WAVE files store numbers: 44100 in four
// bytes is 44 AC 00 00 in hex.
inline void Put(std::vector<uint8_t>* out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out->push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// A RIFF WAVE file around raw sample bytes; `format` 1 is PCM.
inline std::vector<uint8_t> WaveBytes(int channels, int bits, int rate, const std::vector<uint8_t>& samples,
                                      int format = 1, bool extraChunk = false) {
    std::vector<uint8_t> f;
    f.insert(f.end(), {'R', 'I', 'F', 'F'});
    Put(&f, 0, 4);  // patched below
    f.insert(f.end(), {'W', 'A', 'V', 'E'});
    f.insert(f.end(), {'f', 'm', 't', ' '});
    Put(&f, 16, 4);
    Put(&f, static_cast<uint32_t>(format), 2);
    Put(&f, static_cast<uint32_t>(channels), 2);
    Put(&f, static_cast<uint32_t>(rate), 4);
    // Bytes per second, then bytes per frame: 16-bit stereo at 44100 gives 176400 and 4.
    Put(&f, static_cast<uint32_t>(rate * channels * bits / 8), 4);
    Put(&f, static_cast<uint32_t>(channels * bits / 8), 2);
    Put(&f, static_cast<uint32_t>(bits), 2);
    if (extraChunk) {  // an odd-sized chunk before the samples, padded
        f.insert(f.end(), {'L', 'I', 'S', 'T'});
        // The size says 3 although 4 bytes follow: RIFF chunks start at even offsets, and the
        // padding byte is not counted.
        Put(&f, 3, 4);
        f.insert(f.end(), {'a', 'b', 'c', 0});
    }
    f.insert(f.end(), {'d', 'a', 't', 'a'});
    Put(&f, static_cast<uint32_t>(samples.size()), 4);
    f.insert(f.end(), samples.begin(), samples.end());
    // The RIFF size leaves out its own 8-byte header and needs the finished length, so it is
    // filled in last: 800 sample bytes in the plain layout make a file of 844 and a size of 836.
    const uint32_t riff = static_cast<uint32_t>(f.size() - 8);
    for (int i = 0; i < 4; ++i) f[static_cast<size_t>(4 + i)] = static_cast<uint8_t>(riff >> (8 * i));
    return f;
}

// A 16-bit mono sine of the given length.
inline std::vector<uint8_t> Sine16(int rate, double seconds, double hertz = 440, double amplitude = 0.5) {
    std::vector<uint8_t> s;
    // A fraction of a frame is dropped. Half a second at 44100 is 22050 frames, or 44100 bytes.
    const int frames = static_cast<int>(rate * seconds);
    for (int i = 0; i < frames; ++i) {
        // An amplitude of 1 peaks at 32767, the most a 16-bit sample holds, so callers stay within
        // 0 to 1.
        const auto v = static_cast<int16_t>(std::lround(amplitude * 32767 * std::sin(2 * std::numbers::pi * hertz * i / rate)));
        Put(&s, static_cast<uint16_t>(v), 2);
    }
    return s;
}

// Replaces a file already there. The stream is a temporary, so the file is closed by the time the
// function returns and can be read at once.
inline void Write(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

}  // namespace audio_test
