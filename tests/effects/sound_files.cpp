/*
 * Writes silent audio to disk: a set of short effect WAVs, and MP3 tracks made of one frame
 * repeated. The tagged variant lets the plain writer produce the audio in a side file, reads that
 * back and deletes it, then writes the tags around the audio. Either tag is left out when both of
 * its fields are empty.
 */
#include "sound_files.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "headless_game.h"

void WriteEffectFiles(const std::string& dataFolder) {
    for (const char* file : {"snowblow", "boarding", "iceboard", "bimpact", "jump", "wind", "1pistol", "1uzi", "cockgun",
                             "explode", "mclank", "lightout", "hithard", "addpoint", "scratch1", "scratch2", "lowhealth"})
        WriteSilentWav(dataFolder + "SFX/" + file + ".wav");
}

// 128 kbit/s at 44100 Hz: 417 bytes a frame, 1152 samples.
void WriteSilentMp3(const std::string& path, int frames) {
    // 144 x 128000 / 44100 is 417.96, cut to 417 since no padding is used. The zeros after the
    // header make the frame silent.
    std::vector<char> frame(417, 0);
    frame[0] = static_cast<char>(0xFF);
    frame[1] = static_cast<char>(0xFB);  // MPEG-1, layer III, no CRC
    frame[2] = static_cast<char>(0x90);  // 128 kbit/s, 44100 Hz, no padding
    frame[3] = static_cast<char>(0xC0);  // mono
    std::ofstream out(path, std::ios::binary);
    for (int i = 0; i < frames; ++i) out.write(frame.data(), static_cast<std::streamsize>(frame.size()));
}

double SilentMp3Seconds(int frames) { return frames * 1152.0 / 44100.0; }

namespace {

// Seven bits a byte, high byte first: ID3v2's sizes.
std::string Syncsafe(size_t n) {
    std::string s(4, '\0');
    // The lowest seven bits go in the last byte: 300 becomes 0, 0, 2, 44.
    for (int i = 3; i >= 0; --i, n >>= 7) s[static_cast<size_t>(i)] = static_cast<char>(n & 0x7F);
    return s;
}

std::string TextFrame(const char* id, const std::string& text) {
    if (text.empty()) return "";
    std::string body = "\x03" + text;  // UTF-8
    return std::string(id) + Syncsafe(body.size()) + std::string(2, '\0') + body;
}

std::string Field(const std::string& text, size_t width) {
    std::string f = text.substr(0, width);
    f.resize(width, '\0');
    return f;
}

}  // namespace

void WriteTaggedSilentMp3(const std::string& path, int frames, const TrackTags& tags) {
    WriteSilentMp3(path + ".part", frames);
    std::ifstream in(path + ".part", std::ios::binary);
    std::string audio((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    std::filesystem::remove(path + ".part");
    std::string frames2 = TextFrame("TIT2", tags.v2Title) + TextFrame("TPE1", tags.v2Artist);
    std::string out;
    // The explicit length of 6 keeps the zero bytes, at which a plain literal would end.
    if (!frames2.empty()) out = std::string("ID3\x04\x00\x00", 6) + Syncsafe(frames2.size()) + frames2;
    out += audio;
    // The parts add up to the fixed 128 bytes of ID3v1: 3 + 30 + 30 + 64 + 1.
    if (!tags.v1Title.empty() || !tags.v1Artist.empty())
        out += "TAG" + Field(tags.v1Title, 30) + Field(tags.v1Artist, 30) + std::string(30 + 4 + 30, '\0') + "\xff";
    std::ofstream(path, std::ios::binary) << out;
}
