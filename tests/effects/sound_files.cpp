#include "sound_files.h"

#include <fstream>
#include <vector>

#include "headless_game.h"

void WriteEffectFiles(const std::string& dataFolder) {
    for (const char* file : {"snowblow", "boarding", "iceboard", "bimpact", "jump", "wind", "1pistol", "1uzi", "cockgun",
                             "explode", "mclank", "lightout", "hithard", "addpoint", "scratch1", "scratch2", "lowhealth"})
        WriteSilentWav(dataFolder + "SFX/" + file + ".wav");
}

// 128 kbit/s at 44100 Hz: 417 bytes a frame, 1152 samples.
void WriteSilentMp3(const std::string& path, int frames) {
    std::vector<char> frame(417, 0);
    frame[0] = static_cast<char>(0xFF);
    frame[1] = static_cast<char>(0xFB);  // MPEG-1, layer III, no CRC
    frame[2] = static_cast<char>(0x90);  // 128 kbit/s, 44100 Hz, no padding
    frame[3] = static_cast<char>(0xC0);  // mono
    std::ofstream out(path, std::ios::binary);
    for (int i = 0; i < frames; ++i) out.write(frame.data(), static_cast<std::streamsize>(frame.size()));
}

double SilentMp3Seconds(int frames) { return frames * 1152.0 / 44100.0; }
