// Game pads through SDL's game-controller layer, with SDL's virtual pads in
// place of real ones: what a pad reads, the first pad driving and the next
// taking over when it is unplugged, and mappings from the player's file and
// from SDL_GAMECONTROLLERCONFIG for a joystick SDL knows no mapping of.
#include "sdl_gl/game_pads.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

namespace {

using eng::sdlgl::GamePads;

class GamePadsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        folder_ = std::filesystem::temp_directory_path() / ("frostrike_pads_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override {
        pads_.Close();
        for (int i = SDL_NumJoysticks() - 1; i >= 0; --i)
            if (SDL_JoystickIsVirtual(i)) SDL_JoystickDetachVirtual(i);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        unsetenv("SDL_GAMECONTROLLERCONFIG");
        std::filesystem::remove_all(folder_);
    }
    // A virtual pad SDL maps as a game controller; its device index.
    static int PlugPad() {
        int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                              SDL_CONTROLLER_BUTTON_MAX, 0);
        EXPECT_GE(index, 0) << SDL_GetError();
        return index;
    }
    // The pads' events, as the backend hands them on.
    void Pump() {
        SDL_GameControllerUpdate();
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) pads_.HandleEvent(event);
    }
    static SDL_Joystick* Joystick(int index) {
        return SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    }
    static void Press(int index, int button, bool down) {
        SDL_JoystickSetVirtualButton(Joystick(index), button, down ? 1 : 0);
    }

    GamePads pads_;
    std::filesystem::path folder_;
};

TEST_F(GamePadsTest, APadReadsItsButtonsSticksAndTriggers) {
    int pad = PlugPad();
    pads_.Open("");
    Pump();
    ASSERT_EQ(pads_.Count(), 1u);
    Press(pad, SDL_CONTROLLER_BUTTON_B, true);
    Press(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    SDL_JoystickSetVirtualAxis(Joystick(pad), SDL_CONTROLLER_AXIS_LEFTX, -30000);
    SDL_JoystickSetVirtualAxis(Joystick(pad), SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    Pump();
    eng::PadReading r = pads_.Read();
    EXPECT_TRUE(r.connected);
    EXPECT_TRUE(r.buttons[static_cast<size_t>(PadInput::kB)]);
    EXPECT_FALSE(r.buttons[static_cast<size_t>(PadInput::kA)]);
    EXPECT_TRUE(r.buttons[static_cast<size_t>(PadInput::kLeft)]);
    EXPECT_EQ(r.leftX, -30000);
    EXPECT_EQ(r.rightTrigger, 32767);

    eng::PadState state = eng::PadStateFrom(r);
    EXPECT_TRUE(state.held[static_cast<size_t>(PadInput::kStickLeft)]);
    EXPECT_FALSE(state.held[static_cast<size_t>(PadInput::kStickRight)]);
    EXPECT_TRUE(state.held[static_cast<size_t>(PadInput::kRightTrigger)]);
    EXPECT_FALSE(state.held[static_cast<size_t>(PadInput::kLeftTrigger)]);
}

TEST_F(GamePadsTest, TheFirstPadDrivesAndTheNextTakesOverWhenItIsUnplugged) {
    pads_.Open("");
    int first = PlugPad();
    Pump();
    int second = PlugPad();
    Pump();
    ASSERT_EQ(pads_.Count(), 2u) << "plugged in while the game runs";
    Press(second, SDL_CONTROLLER_BUTTON_Y, true);
    Pump();
    EXPECT_FALSE(pads_.Read().buttons[static_cast<size_t>(PadInput::kY)]) << "the second pad waits";
    ASSERT_EQ(SDL_JoystickDetachVirtual(first), 0) << SDL_GetError();
    Pump();
    ASSERT_EQ(pads_.Count(), 1u);
    EXPECT_TRUE(pads_.Read().buttons[static_cast<size_t>(PadInput::kY)]) << "the second pad drives now";
    SDL_JoystickDetachVirtual(0);
    Pump();
    EXPECT_EQ(pads_.Count(), 0u);
    EXPECT_FALSE(pads_.Read().connected);
}

// A pad SDL's own database does not know; SDL's virtual pads carry their own
// mapping, so what the player's file and the environment add is looked up by
// the pad's GUID.
constexpr const char* kUnknownPad = "03000000f0f000000ff0000011010000";

std::string KnownMapping() {
    SDL_JoystickGUID guid = SDL_JoystickGetGUIDFromString(kUnknownPad);
    char* mapping = SDL_GameControllerMappingForGUID(guid);
    std::string text = mapping ? mapping : "";
    SDL_free(mapping);
    return text;
}

TEST_F(GamePadsTest, ThePlayersMappingFileAndTheEnvironmentTeachSdlNewPads) {
    const std::string mapping = std::string(kUnknownPad) + ",Our stick,a:b3,b:b2,x:b1,y:b0,leftx:a0,lefty:a1,";
    std::string file = (folder_ / "gamecontrollerdb.txt").string();
    pads_.Open(file);  // no file yet: no error, nothing new
    EXPECT_EQ(KnownMapping(), "");

    std::ofstream(file) << "# the player's own\n" << mapping << "platform:Linux,\n";
    pads_.Open(file);
    EXPECT_NE(KnownMapping().find("Our stick,a:b3"), std::string::npos) << KnownMapping();

    pads_.Close();
    std::filesystem::remove(file);
    setenv("SDL_GAMECONTROLLERCONFIG", (std::string(kUnknownPad) + ",From the environment,a:b1,").c_str(), 1);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0);
    pads_.Open(file);
    EXPECT_NE(KnownMapping().find("From the environment"), std::string::npos) << KnownMapping();
}

TEST_F(GamePadsTest, AMappingFileThatIsNoneCostsNothingButItsMappings) {
    std::string file = (folder_ / "gamecontrollerdb.txt").string();
    std::filesystem::create_directories(file);  // a folder in its place: passed over
    pads_.Open(file);
    std::filesystem::remove(file);
    std::ofstream(file) << "not a mapping at all\n\x01\x02\n";
    pads_.Open(file);
    int pad = PlugPad();
    Pump();
    ASSERT_EQ(pads_.Count(), 1u) << "SDL's own mappings still serve";
    Press(pad, SDL_CONTROLLER_BUTTON_A, true);
    Pump();
    EXPECT_TRUE(pads_.Read().buttons[static_cast<size_t>(PadInput::kA)]);
}

}  // namespace
