// The device side of the engine: the open backend, the frame clock and the
// audio output. One per process.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "audio.h"
#include "backend.h"

namespace eng {

struct EngineState {
    std::unique_ptr<Backend> backend;  // null until InitFullscreen
    std::string windowTitle;
    bool cursorShown = true;
    bool showFrameRate = false;
    std::string searchFolder;  // empty: the data folder
    bool widePicture = false;
    std::string notice;      // Engine::ShowNotice's line,
    double noticeUntil = 0;  // shown until this time of day

    std::chrono::steady_clock::time_point lastPresent;
    double frameMs = 0;     // the last frame's duration
    double frameRate = 0;   // smoothed frames per second
};

EngineState& TheEngine();

// Whether SIGINT or SIGTERM arrived.
bool SignalReceived();

// The picture width the next frame is drawn for: 1024, or the window's shape
// with the wide picture; the world's view and the frame record follow it.
void ChoosePictureWidth();
// The pad bindings and a script's pad back to none (ResetForTests).
void ResetPadLayout();

// Front-end duties of a presented frame: the record moves to LastFrame and
// the frame number goes up; then the frame hook runs.
void CountPresentedFrame();
// Runs the frame hook and the frame input hook, then moves the clock on.
// `measuredFrameMs` is how long a presented frame lasted on the devices.
// Returns how long the frame lasted as the game counts it.
double RunFrameHook(bool presented, double measuredFrameMs);
void OpenLogFile(const std::string& path);
void ResetAudio();

// The parts of the context, each in a file of its own (clock.cpp,
// input_state.cpp, frame_record.cpp, sound_record.cpp, log.cpp).
// Configure tells the clock the configuration changed: going from the script
// to the devices it goes on from the scripted time and input.
void ClockConfigured(bool wasScripted);
// On the devices, at a hook: what they brought since the last becomes the game's input.
void TakeOverDevices();
void ResetClock();
void ResetInput();
void ResetFrameRecord();
void ResetSoundRecord();
void ResetLog();

}  // namespace eng
