// The engine's configuration as the command line chooses it: where the clock
// and input come from, and whether anything will read the record of sound
// calls (a game played in a window keeps none).
#include <gtest/gtest.h>

#include "engine/context.h"
#include "frame/startup.h"
#include "state/program_options.h"

namespace {

TEST(EngineConfig, ScriptsAndHeadlessRunsAloneAreScriptedAndRecordTheirSounds) {
    const struct {
        bool headless;
        const char* script;
        bool scripted, recordSounds;
    } cases[] = {
        {false, "", false, false},         // played in a window
        {false, "ride.txt", true, true},   // a script in a window: it may ask for `sounds`
        {true, "", true, true},            // a headless replay
        {true, "ride.txt", true, true},
    };
    for (const auto& c : cases) {
        Options options;
        options.headless = c.headless;
        options.scriptFile = c.script;
        const eng::Config config = EngineConfig(options);
        EXPECT_EQ(config.backend, c.headless ? eng::BackendKind::kHeadless : eng::BackendKind::kSdlGl);
        EXPECT_EQ(config.scripted, c.scripted) << c.headless << " " << c.script;
        EXPECT_EQ(config.recordSounds, c.recordSounds) << c.headless << " " << c.script;
    }
}

}  // namespace
