// The stages LoadAssets runs between its loading screens.
#pragma once

// Models (model_templates.cpp).
void LoadRiderModel();
void LoadEnemyBody(int set);
void LoadEnemyHitZones(int set);
void LoadEnemyGuns(int set);
void LoadBannerTemplate();
// The 3D pine, the empty tree, the floodlight pole and lamp, the snow machine.
void LoadStaticTemplates();

// Effect objects with their start values (effect_objects.cpp).
void CreateExplosion();
void CreateLevelMeshes();  // the empty ice and fence meshes
void CreatePlume();
void CreateSpray();
void CreatePuffs();
void CreateGunFlashes();
void CreateBloodPools();
void CreateBulletHoles();
void CreateSnowDomes();  // in a row along the start heading of the level just built

// Lights 1 to 7.
void CreateLights();

// Sound (sound_setup.cpp).
void StartSoundEngine();
void LoadSoundEffects();
