/*
 * Carries a test's backend, window and scripting choices, with its data folder, into an otherwise
 * default engine configuration.
 */
#include "support/engine_setup.h"

namespace support {

void ConfigureEngineOnly(const std::string& dataFolder, const EngineSetUp& setUp) {
    eng::Config config;
    config.backend = setUp.backend;
    config.windowed = setUp.windowed;
    config.scripted = setUp.scripted;
    config.dataFolder = dataFolder;
    eng::Configure(config);
}

}  // namespace support
