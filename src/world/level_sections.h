// The sections of a level file after its start record: each a tag, a record
// count and that many records, building the level's objects from the
// templates LoadAssets made.
#pragma once

#include <span>

class LevelReader;

struct LevelSection {
    const char* tag;  // matched exactly, spaces included
    int mostRecords;
    void (*read)(LevelReader& file, int count);
};

std::span<const LevelSection> LevelSections();
