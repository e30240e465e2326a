// The data folder as a list of recipes: every picture, sound and music track
// the generator writes, under the file names the game loads.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "files.h"
#include "image.h"

namespace forge {

struct PictureRecipe {
    std::string file;  // relative to the data folder, '/' separated
    int width, height;
    Key key;
    std::function<Image()> draw;
    // Cut from a painting that another recipe of the catalogue paints first:
    // forge runs it late, when that painting is done, so no worker waits.
    bool cutFromShared = false;
};

struct SoundRecipe {
    std::string file;
    int rate;                                  // samples per second as authored
    bool loops;                                // the end must run on into the start
    float peak;                                // the loudest sample after levelling
    std::function<std::vector<float>(int rate)> make;  // mono
};

struct MusicRecipe {
    std::string file;
    std::string title;
    std::function<std::vector<float>(int rate)> make;  // stereo, interleaved
};

// One adder per recipe file.
void AddWorldTextures(std::vector<PictureRecipe>& out);
void AddVegetation(std::vector<PictureRecipe>& out);
void AddEffects(std::vector<PictureRecipe>& out);
void AddExplosion(std::vector<PictureRecipe>& out);
void AddMachines(std::vector<PictureRecipe>& out);
void AddGear(std::vector<PictureRecipe>& out);
void AddFaces(std::vector<PictureRecipe>& out);
void AddBanners(std::vector<PictureRecipe>& out);
void AddScreens(std::vector<PictureRecipe>& out);
void AddMenuLabels(std::vector<PictureRecipe>& out);
void AddHudPictures(std::vector<PictureRecipe>& out);
void AddHudCharacters(std::vector<PictureRecipe>& out);
void AddAnnouncements(std::vector<PictureRecipe>& out);
void AddSkies(std::vector<PictureRecipe>& out);
void AddSounds(std::vector<SoundRecipe>& out);
void AddMusic(std::vector<MusicRecipe>& out);

std::vector<PictureRecipe> PictureCatalogue();
std::vector<SoundRecipe> SoundCatalogue();
std::vector<MusicRecipe> MusicCatalogue();

// Folders the game expects even when nothing is generated into them.
std::vector<std::string> EmptyFolders();

}  // namespace forge
