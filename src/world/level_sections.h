// The sections of a level file after its start record: each a tag, a record
// count and that many records, building the level's objects from the
// templates LoadAssets made.
#pragma once

#include <span>
#include <string>

class LevelReader;

struct LevelSection {
    const char* tag;  // matched exactly, spaces included
    int mostRecords;
    // One letter a field of a record, in file order: 's' Single, 'i' Integer,
    // 'w' a weapon (Integer 0 or 1), 'g' a gate's width (Single, at least 10),
    // 't' text. The level list checks a player's level by them without
    // building anything.
    const char* fields;
    void (*read)(LevelReader& file, int count);
};

std::span<const LevelSection> LevelSections();
// The section a tag names, or nullptr for a value that is no section tag.
const LevelSection* FindLevelSection(const std::string& tag);
