// The world tests' tiny data folder, loaded, with the game sitting in the
// main menu's world; keys go down and up at chosen frames, and every
// presented frame's 2D draws are kept.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/context.h"
#include "world_fixture.h"

class ScreensTest : public WorldTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Frames are counted from the next one shown (or keyboard poll), from 1.
    void KeyDown(int code, int frame);
    void KeyUp(int code, int frame);
    // Down at `frame`, up `hold` frames later.
    void Press(int code, int frame, int hold = 2);
    // Runs at that frame, after the keys of the frame.
    void At(int frame, std::function<void()> action);
    int Tick() const { return tick_; }
    // Counts frames from 1 again, with no keys waiting and no frames kept
    // (after loading a level, whose loading screens are frames too).
    void StartCounting();

    // The item table, the screen name and RunMenu; returns the confirmed item.
    int RunScreen(const std::string& screen, const std::vector<std::array<int, 3>>& items);

    // Sound calls made since the last frame shown join soundCalls.
    void CollectSounds();

    // One frame of the HUD alone; its 2D draws.
    std::vector<eng::Draw2D> HudFrame();

    // The 2D draws of every frame presented since SetUp (keyboard polls
    // without a picture are not frames here).
    std::vector<std::vector<eng::Draw2D>> frames;
    std::vector<std::string> soundCalls;  // "object operation" in order

private:
    struct Event {
        int frame;
        std::function<void()> action;
    };
    void OnFrame();
    std::vector<Event> events_;
    int tick_ = 0;
    int64_t lastFrame_ = 0;
};

// The same with a run's HUD in place: not in a menu, the bars in, full
// health, the clock counting from now and no announcement moving.
class RunHudTest : public ScreensTest {
protected:
    void SetUp() override;
};

// Texture draws whose picture has this name.
std::vector<eng::Draw2D> Pictures(const std::vector<eng::Draw2D>& draws, const std::string& name);
bool Shows(const std::vector<eng::Draw2D>& draws, const std::string& name);
// The characters drawn as "HUD"+c pictures in a band of y, left to right.
std::string CharactersAt(const std::vector<eng::Draw2D>& draws, float y, float xFrom = -1e9f, float xTo = 1e9f);
// Picture names of the texture draws, in order.
std::vector<std::string> Names(const std::vector<eng::Draw2D>& draws);
int32_t Rgba(float r, float g, float b, float a);
