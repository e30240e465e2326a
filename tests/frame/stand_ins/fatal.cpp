// Stand-in until the engine's fatal-error path is linked in.
#include <cstdio>
#include <cstdlib>

#include "engine/context.h"

namespace eng {
[[gnu::weak]] void Fatal(const std::string& message) {
    std::fprintf(stderr, "error: %s\n", message.c_str());
    std::exit(1);
}
}  // namespace eng
