#include "engine/context.h"
#include "frame/procedures.h"
#include "frame/program_options.h"
#include "frame/script.h"

#ifndef FROSTRIKE_APP_ID
#error "FROSTRIKE_APP_ID, the desktop entry's name, comes from the build"
#endif

int main(int argc, char** argv) {
    int exitCode = 0;
    if (!ParseCommandLine(argc, argv, &ProgramOptions(), &exitCode)) return exitCode;
    const Options& options = ProgramOptions();

    eng::Config config;
    config.backend = options.headless ? eng::BackendKind::kHeadless : eng::BackendKind::kSdlGl;
    config.windowed = options.windowed;
    config.scripted = !options.scriptFile.empty();
    config.dataFolder = options.dataFolder;
    config.appId = FROSTRIKE_APP_ID;
    eng::Configure(config);

    if (config.scripted) LoadScript(options.scriptFile);
    StartFrameHook();
    Form_Load();
    return 0;
}
