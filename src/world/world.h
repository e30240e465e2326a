// The world: level files, every asset loaded once, the run reset and the level's look.
// What the folder offers the folders above it; the frame loop and the tests
// reach it through this header.
#pragma once

#include "world/asset_catalogue.h"
#include "world/decimal_text.h"
#include "world/finish_gate.h"
#include "world/harm.h"
#include "world/impact_marks.h"
#include "world/level_look.h"
#include "world/level_overview.h"
#include "world/level_paths.h"
#include "world/menu_level.h"
#include "world/quartered_picture.h"
#include "world/seed_course_files.h"
#include "world/weapon_rules.h"

// The assets in their loading order: the level's pictures, models and
// effect objects, then (once the preferences are read and applied) the sounds.
// LoadAssets (frame.h) runs the three.
void LoadLevelAssets();
void ApplyPreferences();
void LoadSoundAssets();
void ShowLoadingProgress();
void ReadMenuLevelHeader();
void LoadLevel();
void ParseLevelFile();
void ResetRun();
