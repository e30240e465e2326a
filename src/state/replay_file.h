// A replay: what it takes to play a run again exactly, as a small text file
// of our own (docs/formats.md): the level and a check of its content, the
// seeds the level's load and the run started from, the time of day, the
// record as the run began, and for every hook of the run (each frame shown,
// each keyboard poll of a waiting loop) the time it was given and what of
// the input changed.
//
//     frostrike replay 1
//     level "bluebird.lvl"
//     ...
//     hooks 2
//     t33.333 +42
//     .
//     end
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/context.h"

constexpr int kReplayFormat = 1;

// What one hook changed of the game's input, and the time it gave.
struct ReplayHook {
    bool newAdvance = false;  // the clock moves on by `advanceMs` from this hook on
    double advanceMs = 0;
    bool ownFrame = false;    // a presented frame that lasted `frameMs`, not advanceMs
    double frameMs = 0;
    struct Key {
        uint8_t code;
        char change;  // '+' down (and pressed), '-' up, 'p' pressed without staying down
    };
    std::vector<Key> keys;
    int32_t mouseDX = 0, mouseDY = 0;
    int32_t wheel = 0;
    int8_t buttons[3] = {0, 0, 0};  // +1 down, -1 up, 0 unchanged
    int32_t clicks = 0;             // presses of the first button counted
    // The pointer over the picture moved there, or left it.
    bool pointerMoved = false, pointerIn = false;
    float pointerX = 0, pointerY = 0;
};

// Where the run's rider was in a frame shown: what the ghost of a best run shows.
struct GhostPose {
    float clock;  // the run clock's seconds
    float x, y, z, yaw;
    int16_t animation;  // into ReplayFile::animations
    float frame;
};

struct ReplayFile {
    int format = kReplayFormat;
    std::string level;     // relative to Levels
    uint64_t levelCheck = 0;
    std::string difficulty = "normal";
    std::string date;      // "2026-12-19 14:03:22"
    bool finished = false; // through the gate; else quit from the pause menu
    double time = 0;       // the finish time of a finished run
    uint64_t levelSeed = 0, runSeed = 0;
    double clock = 0;      // the time of day as the run began
    // The rider's model and the 16 actors of the enemy sets as the run began:
    // the animation each plays, its frame and its speed.
    struct ActorStart {
        std::string animation;
        float frame = 0, speed = 0;
    };
    std::array<ActorStart, 17> actors{};
    ReplayHook input;      // the input held as the run began, against none held
    std::vector<std::string> state;  // the record, as RecordLines writes it
    std::vector<int> stateLines;     // the file's line of each, when read
    int levelLine = 2, checkLine = 3;
    std::vector<ReplayHook> hooks;
    std::vector<std::string> animations;
    std::vector<GhostPose> poses;
};

// The file's text; and its parts before and after the hooks, between which
// a recording puts "hooks N" and its hook lines.
std::string ReplayText(const ReplayFile& replay);
std::string ReplayHeadText(const ReplayFile& replay);
std::string ReplayTailText(const ReplayFile& replay);
// Reads a replay; false with "FILE line N: ..." in *error for a file that is
// not one, of another format, or damaged.
bool ReadReplayText(const std::string& text, const std::string& fileName, ReplayFile* replay, std::string* error);
// Only the lines before the hooks (for a list of replays).
bool ReadReplayHeader(const std::string& text, const std::string& fileName, ReplayFile* replay, std::string* error);

// A hook's line, appended to `out` (no allocation once `out` has the room).
void AppendHookLine(const ReplayHook& hook, std::string* out);
// The hook that takes `before` to `after`, with the time given.
void DiffInput(const eng::InputState& before, const eng::InputState& after, ReplayHook* hook);
// Applies a hook's input changes.
void ApplyInput(const ReplayHook& hook, eng::InputState* input);

// A check of a level file's bytes (FNV-1a, 64 bits).
uint64_t LevelCheck(const std::string& bytes);
