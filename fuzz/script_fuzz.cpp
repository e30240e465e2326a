// The script reader: any text gives either no error or one that names the
// script and a line.
#include <string>

#include "engine/context.h"
#include "frame/script.h"
#include "support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::CatchFatalErrors();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    try {
        error = ParseScriptText(text, "fuzz.script");
    } catch (const eng::FatalError& e) {
        fuzz::Finding(std::string("the script reader ended the program instead of returning the error: ") + e.what());
    }
    if (!error.empty())
        fuzz::Require(error.find("fuzz.script") != std::string::npos && error.find("line ") != std::string::npos,
                      "a script error that names no file and line: " + error);
    fuzz::TakeErrorText();
    return 0;
}
