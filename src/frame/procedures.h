// Every procedure of the game. They take no arguments, return nothing and
// work on the one game-state record (G()).
#pragma once

// Start-up (the program's own order is in frame/startup.h), the frame loop,
// screenshots and shutdown.
void InitEngine();
void SetDefaults();
void RunMainMenu();
void RunGameLoop();
[[noreturn]] void QuitGame();
void SaveScreenshot();

// Levels, assets and the run.
void LoadAssets();
void ShowLoadingProgress();
void ReadMenuLevelHeader();
void LoadLevel();
void ParseLevelFile();
void ResetRun();

// The rider.
void UpdateMouseLook();
void CheckRenderModeKeys();
void PollControls();
void UpdateRiderRotation();
void UpdateBoardPhysics();
void CheckIcePlatforms();
void AimRiderBones();
void UpdateRiderAnimation();
void UpdateCameraZoom();
void PlaceRiderAndCamera();
void ScoreTricksAndKills();
void UpdateWeaponSwitch();
void UpdateShooting();
void UpdatePlume();
void DrawPlume();
void UpdateBoardSpray();
void UpdatePuffs();
void UpdateSnowfall();
void RenderWorld();
// Steps of PlaceRiderAndCamera that belong to the effects and the weapons.
void AnimateExplosion();
void UpdateMuzzleFlashLights();
void RunPhotoMode();
void UpdateRidingSounds();
void UpdateBlowerSource();
void SelectFloodlights();
void CollideWithObjects();
void ReturnToCourse();
void ReturnOntoTheMap();

// The enemies.
void AssignModelSets();
void UpdateEnemies();
void PlaceEnemies();

// Screens.
void DrawHud();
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

// Audio.
void UpdateMusic();
void LoadRandomTrack();
