/*
 * Builds the lists of pictures, sounds and music by handing one vector to each adder in turn, so
 * recipes stand in the order of the calls. Nothing is painted here.
 */
#include "catalogue.h"

#include "icon.h"

namespace forge {

namespace {

// The icon the game gives its window, the same picture as the desktop's.
void AddWindowIcon(std::vector<PictureRecipe>& out) {
    // The size is given twice, in the recipe and to PaintIcon, and the two must agree.
    out.push_back({"icon.png", 64, 64, Key::kNone, [] { return PaintIcon(64); }});
}

}  // namespace

std::vector<PictureRecipe> PictureCatalogue() {
    std::vector<PictureRecipe> out;
    AddWorldTextures(out);
    AddVegetation(out);
    AddEffects(out);
    AddExplosion(out);
    AddMachines(out);
    AddGear(out);
    AddFaces(out);
    AddBanners(out);
    AddScreens(out);
    AddMenuLabels(out);
    AddHudPictures(out);
    AddHudCharacters(out);
    AddAnnouncements(out);
    AddSkies(out);
    AddWindowIcon(out);
    return out;
}

std::vector<SoundRecipe> SoundCatalogue() {
    std::vector<SoundRecipe> out;
    AddSounds(out);
    return out;
}

std::vector<MusicRecipe> MusicCatalogue() {
    std::vector<MusicRecipe> out;
    AddMusic(out);
    return out;
}

std::vector<std::string> EmptyFolders() { return {"Screenshots", "Music"}; }

}  // namespace forge
