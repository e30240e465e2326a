// Reading and writing game-state fields by name, for scripted play (`set` and
// `dump`). Every field of the record is reachable: the table is built from the
// same list as the record itself.
//
// Names: a field by its own name ("riderX"); an array element by name and
// index (index given separately, bounds as declared); the members of vectors,
// light descriptions and collision results with dots ("sprayOrigin.x",
// "sunLight.position.y", "sunLight.diffuse.r", "terrainPick.hit").
//
// Values for SetField, by the field's type:
//   Integer, Long   a whole number in the type's range ("-12", "+3")
//   Single          a finite number within a Single's range ("0.5", "-1e3")
//   Boolean         true or false
//   String          "text" in double quotes; \" is a quote, \\ a backslash
// Engine objects can't be set.
//
// Names of fields the record no longer keeps, because nothing read them
// (loopIndex, loopIndex2, loopIndex3, plumeAgeStep, iceShotX, iceShotY,
// iceShotZ, enemyToRider, treeSizeFactor, enemyFlashX, enemyFlashY,
// enemyFlashZ), are still accepted, so scripts and replays written before
// still run: a value set to one is ignored, and it dumps as null.
//
// JSON written by DumpField: whole numbers as integers, Singles with nine
// significant digits (null for infinity or NaN), Booleans true/false, Strings
// as JSON strings. A whole array (no index) is a JSON array in index order. A
// vector is {"x":..,"y":..,"z":..}, a colour {"r","g","b","a"}, a light
// description an object of its members, a collision result
// {"hit":..,"point":{..}}. Engine objects that can be destroyed (meshes,
// actors, the rider model, the terrain, sounds) are null when there is no
// live object and otherwise the object's id number; the engine's single
// service objects (engine, scene, camera, music ...) have no state of their
// own and are always null.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "state/game_state.h"

// Assigns the value; false with *error set (the record untouched) on an
// unknown field, an index given to a non-array or missing for an array, an
// index outside the bounds, or a value that doesn't fit the field's type.
bool SetField(GameState& state, const std::string& name, std::optional<int> index,
              const std::string& valueText, std::string* error);

// Writes the field's value as JSON text; false with *error set on the same
// naming faults as SetField (an array without an index is not one: it dumps
// the whole array).
bool DumpField(const GameState& state, const std::string& name, std::optional<int> index,
               std::string* json, std::string* error);

// The names of every field of the record, in the record's order.
std::vector<std::string> FieldNames();
// The same without the engine objects: the fields that hold values.
std::vector<std::string> ValueFieldNames();

// The record as lines of SetField's syntax, "riderX 2154.13",
// "enemyHealth(3) 15", "sprayOrigin.x -2": every value of the fields
// `include` takes (engine objects never) that is not zero, false or "".
// What a replay carries to put a run's start back exactly; a value that no
// line can hold (a String with a line break, a Single not finite) is left out
// and named in *leftOut.
using FieldFilter = bool (*)(const char* field);
std::vector<std::string> RecordLines(const GameState& state, FieldFilter include, std::vector<std::string>* leftOut);
// Every included field to zero, false or "", then the lines. False with
// *error on a line that does not name an included field or does not read.
bool ApplyRecordLine(GameState& state, const std::string& line, FieldFilter include, std::string* error);
void ZeroRecordFields(GameState& state, FieldFilter include);
