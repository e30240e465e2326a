// The one record every procedure of the game reads and writes: engine
// objects, settings, controls, menus, the rider, the view, the weapons, the
// enemies, the level loaded now, the effect pools, audio, the HUD and the
// race. The fields themselves are listed, a part a concern, in
// game_state_fields.h.
//
// Every field starts as zero, False, "" or no object; the start-up procedures
// (SetDefaults, LoadAssets, ResetRun, the preferences file) put the game's own
// start values in place.
#pragma once

#include <cstdint>
#include <string>

#include "engine/engine.h"
#include "state/checked_array.h"

// The record's parts, one a concern, each a struct of its own (the fields
// of each are listed in game_state_fields.h), so a part can be named and
// handed on by itself; the record is all of them, and `G().riderX` reaches
// a field whichever part holds it.
namespace record {
using Integer = int16_t;
using Long = int32_t;
using Single = float;
using Boolean = bool;
using String = std::string;

#define GS_PART(Part) struct Part {
#define GS_PART_END(Part) };
#define GS_FIELD(Type, name) Type name{};
#define GS_ARRAY(Type, lower, upper, name) Array<Type, lower, upper, #name> name;
#define GS_TABLE(Record, lower, upper, table) struct Record {
#define GS_COLUMN(table, Type, name, member) Type member{};
#define GS_TABLE_END(Record, lower, upper, table) \
    };                                            \
    Array<Record, lower, upper, #table> table;
#include "state/game_state_fields.h"
#undef GS_PART
#undef GS_PART_END
#undef GS_FIELD
#undef GS_ARRAY
#undef GS_TABLE
#undef GS_COLUMN
#undef GS_TABLE_END
}  // namespace record

struct GameState : record::Program,
                   record::Settings,
                   record::Controls,
                   record::Menus,
                   record::Rider,
                   record::Tricks,
                   record::View,
                   record::Weapons,
                   record::Enemies,
                   record::Level,
                   record::Effects,
                   record::Audio,
                   record::Hud,
                   record::Race {
    using Integer = record::Integer;
    using Long = record::Long;
    using Single = record::Single;
    using Boolean = record::Boolean;
    using String = record::String;
};

// The game's one record, alive for the whole program run.
GameState& G();

// Puts a fresh record (every field at its start value) in place of the one
// record; tests use it between cases.
void ResetGameStateForTests();
