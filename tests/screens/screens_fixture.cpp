/*
 * Drives a menu or HUD test from inside the engine's frame hook. Each call of the hook advances a
 * tick, keeps the 2D draws if a new picture was presented, gathers the sound calls and then runs
 * the scripted events due at that tick. A test queues its keys first and then starts the screen,
 * because RunMenu does not return until the screen closes. The free functions at the end pick
 * draws by picture name or read drawn text back as a string.
 */
#include "screens_fixture.h"

#include <algorithm>
#include <stdexcept>

#include "state/file_listing.h"
#include "state/game_state.h"
#include "state/numbers.h"
#include "screens/screens.h"

namespace {
// A screen that never closes fails its test instead of hanging it.
constexpr int kFrameLimit = 20000;
}  // namespace

void ScreensTest::SetUp() {
    WorldTest::SetUp();
    LoadEverything();
    Listings().levelFiles.SetPath(dataFolder + "Levels");
    auto& g = G();
    g.inMenu = true;
    g.levelFile = "";
    g.hudSlide = -64;
    g.menuSlide = 0;
    g.TimeElapsed = 1.0f;
    g.menuKeyTime = 0;
    // The result is dropped so that sounds made while loading do not turn up in soundCalls.
    eng::TakeSoundCalls();
    eng::SetFrameHook([this] { OnFrame(); });
}

void ScreensTest::TearDown() {
    // The hook captured this fixture, so it has to go before the fixture is destroyed.
    eng::SetFrameHook(nullptr);
    WorldTest::TearDown();
}

void ScreensTest::OnFrame() {
    ++tick_;
    if (tick_ > kFrameLimit) throw std::runtime_error("the screen did not close within the frame limit");
    // The tick advances on each hook call, but a picture is kept once per frame number, so an
    // index into frames is not a tick.
    if (eng::FrameNumber() != lastFrame_) {
        lastFrame_ = eng::FrameNumber();
        frames.push_back(eng::LastFrame().draws);
    }
    CollectSounds();
    // The match is exact: an event queued for a tick that has passed does not run. Actions must
    // not queue further events, because growing events_ would invalidate this loop.
    for (const Event& e : events_)
        if (e.frame == tick_) e.action();
}

void ScreensTest::StartCounting() {
    tick_ = 0;
    events_.clear();
    frames.clear();
    soundCalls.clear();
    eng::TakeSoundCalls();
}

void ScreensTest::CollectSounds() {
    for (const eng::SoundCall& call : eng::TakeSoundCalls()) soundCalls.push_back(call.object + " " + call.operation);
}

void ScreensTest::KeyDown(int code, int frame) {
    events_.push_back({frame, [code] { eng::ScriptKey(code, true); }});
}

void ScreensTest::KeyUp(int code, int frame) {
    events_.push_back({frame, [code] { eng::ScriptKey(code, false); }});
}

void ScreensTest::Press(int code, int frame, int hold) {
    KeyDown(code, frame);
    KeyUp(code, frame + hold);
}

void ScreensTest::At(int frame, std::function<void()> action) { events_.push_back({frame, std::move(action)}); }

int ScreensTest::RunScreen(const std::string& screen, const std::vector<std::array<int, 3>>& items) {
    auto& g = G();
    g.menuItemCount = static_cast<int16_t>(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        // The menu tables count from 1, so items[0] becomes item 1, and the returned choice uses
        // the same numbering.
        int k = static_cast<int>(i) + 1;
        g.menuItemX(k) = static_cast<int16_t>(items[i][0]);
        g.menuItemY(k) = static_cast<int16_t>(items[i][1]);
        g.menuItemConfirms(k) = items[i][2] != 0;
    }
    g.menuScreen = screen;
    RunMenu();
    // Picks up the sounds made between the last hook call and the closing of the screen.
    CollectSounds();
    return g.menuChoice;
}

std::vector<eng::Draw2D> ScreensTest::HudFrame() {
    auto& g = G();
    g.engine.Clear();
    DrawHud();
    g.engine.RenderToScreen();
    return eng::LastFrame().draws;
}

void RunHudTest::SetUp() {
    ScreensTest::SetUp();
    auto& g = G();
    g.inMenu = false;
    g.levelFile = "slope.lvl";
    g.hudSlide = 0;
    g.health = g.healthShown = 1;
    g.clockLastTime = TimeOfDay();
    g.trickTextX = 1024;  // no announcement moving
}

std::vector<eng::Draw2D> Pictures(const std::vector<eng::Draw2D>& draws, const std::string& name) {
    std::vector<eng::Draw2D> out;
    for (const eng::Draw2D& d : draws)
        if (d.kind == eng::Draw2D::Kind::kTexture && d.texture == name) out.push_back(d);
    return out;
}

bool Shows(const std::vector<eng::Draw2D>& draws, const std::string& name) { return !Pictures(draws, name).empty(); }

std::string CharactersAt(const std::vector<eng::Draw2D>& draws, float y, float xFrom, float xTo) {
    std::vector<std::pair<float, std::string>> found;
    for (const eng::Draw2D& d : draws) {
        if (d.kind != eng::Draw2D::Kind::kTexture || d.y1 != y || d.x1 < xFrom || d.x1 > xTo) continue;
        if (d.texture.size() < 4 || d.texture.compare(0, 3, "HUD") != 0) continue;
        std::string c = d.texture.substr(3);
        unsigned char lead = static_cast<unsigned char>(c[0]);
        // The UTF-8 length given by the lead byte tells a single character from a longer name:
        // "HUDa" passes with 1 byte, while "HUDtime" leaves 4 bytes where 1 is expected and is
        // skipped. Lead bytes of four-byte characters give 0 and so never match.
        size_t length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : 0;
        bool oneCharacter = c.size() == length;
        if (oneCharacter) found.push_back({d.x1, c});
    }
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string out;
    for (const auto& f : found) out += f.second;
    return out;
}

std::vector<std::string> Names(const std::vector<eng::Draw2D>& draws) {
    std::vector<std::string> names;
    for (const eng::Draw2D& d : draws)
        if (d.kind == eng::Draw2D::Kind::kTexture) names.push_back(d.texture);
    return names;
}

int32_t Rgba(float r, float g, float b, float a) { return EngineGlobals::RGBA(r, g, b, a); }
