// The one record every procedure of the game reads and writes: engine
// objects, settings, the rider, the enemies, the level loaded now, the effect
// pools, the menus and the HUD. The fields themselves are listed, grouped by
// concern, in game_state_fields.h.
//
// Every field starts as zero, False, "" or no object; the start-up procedures
// (SetDefaults, LoadAssets, ResetRun, the preferences file) put the game's own
// start values in place.
#pragma once

#include <cstdint>
#include <string>

#include "engine/engine.h"
#include "state/checked_array.h"

struct GameState {
    using Integer = int16_t;
    using Long = int32_t;
    using Single = float;
    using Boolean = bool;
    using String = std::string;

#define GS_FIELD(Type, name) Type name{};
#define GS_ARRAY(Type, lower, upper, name) Array<Type, lower, upper, #name> name;
#define GS_TABLE(Record, lower, upper, table) struct Record {
#define GS_COLUMN(table, Type, name, member) Type member{};
#define GS_TABLE_END(Record, lower, upper, table) \
    };                                            \
    Array<Record, lower, upper, #table> table;
#include "state/game_state_fields.h"
#undef GS_FIELD
#undef GS_ARRAY
#undef GS_TABLE
#undef GS_COLUMN
#undef GS_TABLE_END
};

// The game's one record, alive for the whole program run.
GameState& G();

// Puts a fresh record (every field at its start value) in place of the one
// record; tests use it between cases.
void ResetGameStateForTests();
