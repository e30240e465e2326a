// Checks over the whole game-state record that hold in every frame of any
// run: no Single is NaN or infinite, and every effect pool's index points
// into its ring. Built from the record's own field list, so a field added
// to the record is checked without a change here.
#pragma once

#include <string>
#include <vector>

#include "state/game_state.h"

// "riderX", "treeX(12)", "sunLight.diffuse.r": every Single (also inside
// vectors, colours, light descriptions and collision results) that is not finite.
std::vector<std::string> NonFiniteSingles(const GameState& state);

// "sprayNewest = 20 (ring 0 to 19)": every pool index outside its ring.
std::vector<std::string> PoolIndicesOutsideRings(const GameState& state);

// The first few entries joined for a failure message.
std::string FirstFew(const std::vector<std::string>& items, size_t most = 8);
