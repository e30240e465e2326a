// How to play names the pad's buttons once a pad was used last, and the keys
// again once the keyboard was; buttons changed on Pad controls are named as
// they are now.
#include <gmock/gmock.h>

#include "engine/context.h"
#include "state/game_state.h"
#include "screens/how_to_play.h"
#include "screens_fixture.h"

namespace {

std::vector<std::string> Keys(const std::string& text) {
    std::vector<std::string> keys;
    for (const HelpSpan& span : HelpLineOf(text).spans)
        if (span.key) keys.push_back(span.text);
    return keys;
}

using PadHelpTest = ScreensTest;

TEST_F(PadHelpTest, TheCardNamesPadButtonsAfterAPadAndKeysAfterTheKeyboard) {
    const std::string line = "{jump} {speed} {left} {crail} {fire} {weapon} {look} {esc} {tab} {backsp} {song}";
    EXPECT_THAT(Keys(line), ::testing::ElementsAre("space", "lshift", "left", "z", "left button", "right button",
                                                   "mouse", "esc", "tab", "backsp", "p"));
    eng::PadReading pad;
    pad.connected = true;
    pad.buttons[static_cast<size_t>(PadInput::kB)] = true;
    eng::ScriptPad(pad);
    EXPECT_THAT(Keys(line), ::testing::ElementsAre("a", "rb", "d-pad left", "x", "rt", "lt", "right stick", "start",
                                                   "guide", "rs", "ls"));
    G().padJump = 4;  // y, as Pad controls may set it
    EXPECT_EQ(Keys("{jump}")[0], "y");
    G().padCrail = 0;  // none: the key is named
    EXPECT_EQ(Keys("{crail}")[0], "z");
    eng::ScriptKey(57, true);
    EXPECT_EQ(Keys("{jump}")[0], "space") << "the keyboard was used last";
}

}  // namespace
