// Sound and music files for the audio tests: the game's catalogue of effect
// files (silent) and small MP3 tracks of a known length.
#pragma once

#include <string>

// Every file of the SFX folder, silent, 0.1 s long.
void WriteEffectFiles(const std::string& dataFolder);
// A mono MPEG-1 layer III file of `frames` silent frames (about 26 ms each).
void WriteSilentMp3(const std::string& path, int frames);
// The length in seconds of a file written by WriteSilentMp3.
double SilentMp3Seconds(int frames);
// The same track with an ID3v2.4 tag (title and artist, UTF-8) in front
// and an ID3v1 tag (title and artist, bytes as given) at its end; an empty
// field is left out (or blank).
struct TrackTags {
    std::string v2Title, v2Artist, v1Title, v1Artist;
};
void WriteTaggedSilentMp3(const std::string& path, int frames, const TrackTags& tags);
