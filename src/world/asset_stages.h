// The stages LoadAssets runs between its loading screens.
#pragma once

#include <string>
#include <vector>

// The model files the stages load (relative to the data folder).
namespace model_file {
inline constexpr const char* kRider = "FRSChar.mdl";
inline constexpr const char* kEnemyBody = "FRSEnemy.x";
inline constexpr const char* kRightLeg = "rightleg.x";
inline constexpr const char* kLeftLeg = "leftleg.x";
inline constexpr const char* kRightArm = "rightarm.x";
inline constexpr const char* kLeftArm = "leftarm.x";
inline constexpr const char* kHead = "head.x";
inline constexpr const char* kPistol = "pistol.x";
inline constexpr const char* kUzi = "uzi.x";
inline constexpr const char* kBanner = "FRSflag.x";
inline constexpr const char* kPine = "pinetree.x";
inline constexpr const char* kFloodlightPole = "light1.x";
inline constexpr const char* kFloodlightLamp = "light2.x";
inline constexpr const char* kSnowMachine = "snowmake.x";
inline constexpr const char* kFinishPost = "finishpost.x";
inline constexpr const char* kFlatSquare = "XZplane.x";
inline constexpr const char* kSnowDome = "snowdome.x";
}  // namespace model_file

// Every one of them, in the order the stages first load them.
inline std::vector<std::string> StartModelFiles() {
    using namespace model_file;
    return {kRider, kEnemyBody, kRightLeg, kLeftLeg,        kRightArm,      kLeftArm,        kHead,       kPistol,
            kUzi,   kBanner,    kPine,     kFloodlightPole, kFloodlightLamp, kSnowMachine, kFinishPost, kFlatSquare,
            kSnowDome};
}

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
