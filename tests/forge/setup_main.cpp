// Makes the two data folders the forge tests read; run once per test run.
#include <cstdio>
#include <exception>

#include "generated_folder.h"

int main() {
    try {
        forge_test::MakeFolders();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
