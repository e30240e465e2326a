/*
 * Builds the seed and grade pairs for the level tests, pairing each seed with grades 1 to 5.
 */
#include "seed_sample.h"

#include <cstdlib>

std::vector<std::pair<std::string, int>> SampleSeeds() {
    // The literal is split because \x takes every hex digit that follows, and b and e are hex
    // digits.
    std::vector<std::string> seeds = {"frost", "a", "\xC3\x9C" "ber Pass #2"};
    if (const char* many = std::getenv("FROSTRIKE_SEED_COURSES")) {
        seeds.clear();
        for (int k = 1; k <= std::atoi(many); ++k) seeds.push_back("seed " + std::to_string(k));
    }
    std::vector<std::pair<std::string, int>> sample;
    for (const std::string& seed : seeds)
        for (int grade = 1; grade <= 5; ++grade) sample.push_back({seed, grade});
    return sample;
}
