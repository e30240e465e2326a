/*
 * Pairs each model's file name with the function that builds its recipe, then walks that list to
 * write the files. A recipe is built just before its own write and dropped right after, so the
 * models are not all held at once.
 */
#include "write_models.h"

#include <stdexcept>
#include <filesystem>

#include "enemy.h"
#include "props.h"
#include "rider.h"

namespace forge::models {

const std::vector<ModelFile>& ModelCatalogue() {
    // Built on the first call and shared by later ones, so the returned reference stays valid.
    static const std::vector<ModelFile> files = {
        {"FRSChar.mdl", MakeRider},   {"FRSEnemy.x", MakeEnemy},       {"head.x", MakeHeadZone},
        {"leftarm.x", MakeLeftArmZone}, {"rightarm.x", MakeRightArmZone}, {"leftleg.x", MakeLeftLegZone},
        {"rightleg.x", MakeRightLegZone}, {"pistol.x", MakeEnemyPistol}, {"uzi.x", MakeEnemyUzi},
        {"FRSflag.x", MakeBanner},    {"pinetree.x", MakePineTree},    {"light1.x", MakeFloodlightPole},
        {"light2.x", MakeFloodlightLamp}, {"snowmake.x", MakeSnowMachine}, {"XZplane.x", MakeXZPlane},
        {"snowdome.x", MakeSnowDome}, {"finishpost.x", MakeFinishPost},
    };
    return files;
}

void WriteModelFiles(const std::string& dataFolder) {
    std::filesystem::create_directories(dataFolder);
    for (const ModelFile& m : ModelCatalogue()) {
        std::string path = (std::filesystem::path(dataFolder) / m.file).string();
        std::string error;
        // The first failure ends the run; models written before it stay in the folder.
        if (!WriteGlb(m.make(), path, &error)) throw std::runtime_error(error);
    }
}

}  // namespace forge::models

void WriteModels(const std::string& dataFolder) { forge::models::WriteModelFiles(dataFolder); }
