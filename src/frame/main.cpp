#include "engine/context.h"
#include "state/program_options.h"
#include "frame/script.h"
#include "frame/startup.h"

#ifndef FROSTRIKE_APP_ID
#error "FROSTRIKE_APP_ID, the desktop entry's name, comes from the build"
#endif

int main(int argc, char** argv) {
    // First of all: a SIGINT or SIGTERM at any later moment, even while the
    // game is still starting, ends it through its normal shutdown.
    eng::InstallSignalHandlers();
    int exitCode = 0;
    if (!ParseCommandLine(argc, argv, &ProgramOptions(), &exitCode)) return exitCode;
    const Options& options = ProgramOptions();

    eng::Config config = EngineConfig(options);
    config.appId = FROSTRIKE_APP_ID;
    eng::Configure(config);

    if (!options.scriptFile.empty()) LoadScript(options.scriptFile);
    StartFrameHook();
    StartProgram();
    RunProgram();
}
