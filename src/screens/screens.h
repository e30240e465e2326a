// The screens: the HUD, the menu framework and every menu screen, preferences and settings.
// What the folder offers the folders above it; the frame loop and the tests
// reach it through this header.
#pragma once

#include "screens/game_settings.h"
#include "screens/how_to_play.h"
#include "screens/menu_mouse.h"
#include "screens/menu_text.h"
#include "screens/option_screens.h"
#include "screens/results_screen.h"
#include "screens/run_freeze.h"
#include "screens/window_settings.h"

void DrawHud();
// Over the HUD while a replay is watched: the mark that says so.
void DrawReplayMark();
void RunMenu();
void HandleMenuInput();
void ApplyMenuChoice();
void DrawMainMenu();
void DrawLevelSelect();
void DrawSoundOptions();
void DrawGraphicsOptions();
void DrawControlOptions();
void KeyName();
void CaptureKey();
void RunPauseMenu();
void DrawPauseMenu();
void ReadPreferences();
void WritePreferences();
