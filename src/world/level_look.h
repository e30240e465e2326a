// What a level's header decides about the world: the light, the terrain
// from its height map, and the sky or fog.
#pragma once

#include <string>

#include "designer/level_records.h"
#include "engine/engine.h"

// When a level is dark: with the level file's records, since the course
// designer's pictures of a course tell it too.
using designer::IsDarkLevel;

// The sun for a light level: directional, diffuse 3l, ambient 4l.
LightDescription SunLightFor(float lightLevel);
// The scene's ambient grey, |lightLevel - 0.1|.
float AmbientGreyFor(float lightLevel);
// Ends the program naming the height map when the level's map is missing.
// `mapsFolder` is a game path ending in a separator (dataPath & "Maps\").
void RequireHeightMap(const std::string& mapsFolder, const std::string& mapName);
// Loads mapsFolder & map name & ".hmi" into G().terrain (a new terrain object).
void BuildTerrain(const std::string& mapsFolder, const std::string& mapName);
// The sky box or the fog of G().skyType; other sky types leave both as they are.
void ApplySkyAndFog();
