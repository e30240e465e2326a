// LoadAssets: the loading screens in their order, the texture catalogue,
// lights, materials, models, effect start values and the sound set-up.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

#include "engine/context.h"
#include "engine/names.h"
#include "engine/texture_store.h"
#include "state/file_listing.h"
#include "state/game_state.h"
#include "state/numbers.h"
#include "world/world.h"
#include "world/asset_catalogue.h"
#include "world_fixture.h"
#include "frame/frame.h"

namespace {

// Adds nothing to WorldTest; it gives these tests a suite name of their own.
class AssetLoaderTest : public WorldTest {};

TEST_F(AssetLoaderTest, ElevenLoadingScreensShowTheStagesInOrder) {
    WriteDataFolder();
    // Created before LoadAssets because the screens are shown during that call.
    FrameTexts frames;
    LoadAssets();
    // The whole list is compared, so a repeated message counts: the animated meshes stage shows up
    // three times, between the landscape and the static models.
    EXPECT_EQ(frames.Messages(), (std::vector<std::string>{
                                     "Setting Lighting Effects", "Generating Landscape", "Busting Out Animated Meshes",
                                     "Creating Collision Targets", "Busting Out Animated Meshes",
                                     "Creating Collision Targets", "Busting Out Animated Meshes",
                                     "Creating Static Models", "Initializing Sound Engine", "Loading Sound Effects",
                                     "Load Complete"}));
    // Stops the test here on a wrong count, since back() needs at least one frame.
    ASSERT_EQ(frames.Frames().size(), 11u);
    const std::vector<eng::Draw2D>& screen = frames.Frames().back();
    ASSERT_EQ(screen.size(), 5u);
    // Four 512-pixel tiles that meet at 512 and together cover a 1024 by 1024 square, drawn left
    // to right and top to bottom. The text is drawn fifth, over them.
    const struct {
        const char* texture;
        float x1, y1, x2, y2;
    } quarters[] = {{"LoadingA1", 0, 0, 512, 512},
                    {"LoadingA2", 512, 0, 1024, 512},
                    {"LoadingA3", 0, 512, 512, 1024},
                    {"LoadingA4", 512, 512, 1024, 1024}};
    for (int i = 0; i < 4; ++i) {
        const eng::Draw2D& d = screen[static_cast<size_t>(i)];
        EXPECT_EQ(d.kind, eng::Draw2D::Kind::kTexture);
        EXPECT_EQ(d.textureIndex, EngineGlobals::GetTexture(quarters[i].texture)) << i;
        EXPECT_EQ(std::vector<float>({d.x1, d.y1, d.x2, d.y2}),
                  std::vector<float>({quarters[i].x1, quarters[i].y1, quarters[i].x2, quarters[i].y2}));
        EXPECT_EQ(d.colors[3], -1);  // white, no tint
    }
    const eng::Draw2D& text = screen[4];
    EXPECT_EQ(text.kind, eng::Draw2D::Kind::kText);
    EXPECT_FLOAT_EQ(text.x1, 570);
    EXPECT_FLOAT_EQ(text.y1, 720);
    EXPECT_EQ(text.colors[0], EngineGlobals::RGBA(0, 1, 0, 1));
    EXPECT_TRUE(eng::SameName(text.texture, "loading"));
}

// The start reads its files ahead from a list of its own: a file renamed or
// added to the stages and not to the list would be read on the main thread
// again, slowly and silently.
TEST_F(AssetLoaderTest, EveryFileReadAheadIsOneTheStagesLoadAndTheyLoadNoOther) {
    WriteDataFolder();
    // Has to run before LoadAssets, so that the stages find their files already listed.
    ReadAssetsAhead();
    LoadAssets();
    const eng::ReadAheadCounts counts = eng::ReadAheadProgress();
    // The list holds every catalogue picture and 17 further files, so adding an asset of another
    // kind means raising this number.
    EXPECT_EQ(counts.given, static_cast<int>(TextureCatalogue().size()) + 17);
    // The two checks cover both directions: asked falls short of given when a listed file is not
    // loaded, and unlisted rises when a stage loads a file the list lacks.
    EXPECT_EQ(counts.asked, counts.given);
    EXPECT_EQ(counts.unlisted, 0);
}

TEST_F(AssetLoaderTest, TexturesLoadInCatalogueOrderBeforeTheFirstScreen) {
    WriteDataFolder();
    // The -1 means no frame yet. The hook runs on every screen, but only the first one stores its
    // count.
    int texturesAtFirstScreen = -1;
    eng::SetFrameHook([&] {
        if (texturesAtFirstScreen < 0) texturesAtFirstScreen = eng::TextureCount();
    });
    LoadAssets();
    // The hook holds a reference to a local variable, so it must be gone before the test returns.
    eng::SetFrameHook(nullptr);
    std::vector<std::string> names, files;
    // Texture indices start at 1, so names[0] belongs to texture 1.
    for (int i = 1; i <= eng::TextureCount(); ++i) {
        names.push_back(eng::GetTextureData(i)->name);
        files.push_back(eng::GetTextureData(i)->file);
    }
    // Equal counts show that no texture was added once the first screen was up.
    EXPECT_EQ(texturesAtFirstScreen, eng::TextureCount());
    // The game's own ten pictures come after all the others, then the finish gate's two.
    ASSERT_EQ(names.size(), 32u + 4 + 9 + 15 + 3 + 52 + 52 + 33 + 4 + 12 + 10 + 2);
    // The sum above is 228. The first ten groups make 216, so the game's ten sit at 216 to 225 and
    // the finish gate's two at 226 and 227.
    EXPECT_EQ(names[216], "HUD\u2191");
    EXPECT_EQ(names[225], "HUDhealthalarm");
    EXPECT_EQ(names.back(), "finishpost");
    // Finds the first texture of that name. The checks below use names[at(x) - 1], the texture
    // loaded just before x, to pin where one group ends and the next begins.
    auto at = [&names](const std::string& name) {
        return static_cast<int>(std::find(names.begin(), names.end(), name) - names.begin());
    };
    EXPECT_EQ(names.front(), "snowtex");
    EXPECT_EQ(files.front(), "snowtex.jpg");
    EXPECT_EQ(names[31], "woodpost");
    // Index 32 follows the first group of 32, and the four loading pictures fill 32 to 35, which
    // puts face1 at 36.
    EXPECT_EQ(names[32], "LoadingA1");
    EXPECT_EQ(files[32], "LoadScr\\ScreenA1.jpg");
    EXPECT_EQ(names[36], "face1");
    EXPECT_EQ(files[at("explosion15")], "ExploAni\\ex15.dds");
    EXPECT_EQ(names[at("HUDselectlevel") - 1], "opt3");
    EXPECT_EQ(names[at("HUD0") - 1], "HUDslash");
    EXPECT_EQ(names[at("HUD*") - 1], "HUD9");
    // The character itself is the file name here, so a change to how such names are built shows up
    // in this line.
    EXPECT_EQ(files[at("HUD`")], "ScrTex\\Chars\\`.dds");
    EXPECT_EQ(names[at("HUDa") - 1], "HUD=");
    EXPECT_EQ(names[at("HUDgun1") - 1], "HUDz");
    EXPECT_EQ(files[at("HUDgun1")], "ScrTex\\HUDuzi.bmp");
    EXPECT_EQ(names[at("reset1") - 1], "Combo");
    // The twelve sky sides, two sets of six, fill 204 to 215, right before the game's own
    // pictures.
    EXPECT_EQ(std::vector<std::string>(names.begin() + 204, names.begin() + 216),
              (std::vector<std::string>{"Down", "Left", "Up", "Right", "Front", "Back", "Down2", "Left2", "Up2",
                                        "Right2", "Front2", "Back2"}));
    EXPECT_EQ(files[215], "skies\\frsnigbk.jpg");
}

TEST_F(AssetLoaderTest, TheCatalogueGivesEachPictureItsSizeKeyAndFlag) {
    std::map<std::string, TextureEntry> byName;
    // emplace keeps the first entry of a name and drops later ones, so a duplicate makes the map
    // smaller than the catalogue, which the last check detects.
    for (const TextureEntry& t : TextureCatalogue()) byName.emplace(t.name, t);
    using Key = TextureEntry::Key;
    const struct {
        const char* name;
        int width, height;
        Key key;
        int flag;
    } samples[] = {
        {"crosshair", 16, 16, Key::kBlack, 0},     {"snowmachinetex", 256, 256, Key::kWhite, -1},
        {"3Dpine", 512, 256, Key::kBlack, -1},     {"board2", 128, 256, Key::kNone, -1},
        {"opt2", 512, 512, Key::kBlack, 0},        {"HUDexplorer", 512, 256, Key::kBlack, 0},
        {"HUDuparrow", 16, 64, Key::kBlack, 0},    {"Nuclear", 256, 32, Key::kBlack, -1},
        {"blurNuclear", 256, 32, Key::kBlack, -1}, {"Combo", 512, 256, Key::kBlack, 0},
        {"reset4", 512, 512, Key::kNone, 0},       {"Back2", 512, 512, Key::kNone, -1},
        {"HUD%", 16, 16, Key::kBlack, 0},
    };
    for (const auto& s : samples) {
        // Ends the test with the name in the message, where at() below would throw for a missing
        // entry.
        ASSERT_EQ(byName.count(s.name), 1u) << s.name;
        const TextureEntry& t = byName.at(s.name);
        EXPECT_EQ(t.width, s.width) << s.name;
        EXPECT_EQ(t.height, s.height) << s.name;
        EXPECT_EQ(t.key, s.key) << s.name;
        EXPECT_EQ(t.flag, s.flag) << s.name;
    }
    EXPECT_EQ(byName.size(), TextureCatalogue().size());  // no name twice
}

TEST_F(AssetLoaderTest, NamesAreFoundWhateverTheirCaseAndColourKeysApply) {
    LoadEverything();
    // Needed beside the next check: two names that are both unknown would both give 0 and compare
    // equal.
    EXPECT_NE(EngineGlobals::GetTexture("front"), 0);
    EXPECT_EQ(EngineGlobals::GetTexture("front"), EngineGlobals::GetTexture("Front"));
    EXPECT_EQ(EngineGlobals::GetTexture("LOADINGA1"), EngineGlobals::GetTexture("LoadingA1"));
    EXPECT_EQ(EngineGlobals::GetMaterial("Master"), EngineGlobals::GetMaterial("master"));
    // The fixture's pictures start black, white, grey, red.
    auto alphas = [](const char* name) {
        // Bytes 3, 7 and 11 are the alphas of the first three pixels, at four bytes a pixel. A
        // missing or too small picture gives an empty list, which fails the comparison instead of
        // reading out of range.
        std::string error;
        const eng::TextureData* t = eng::GetTexturePixels(EngineGlobals::GetTexture(name), &error);
        if (t == nullptr || t->rgba.size() < 12) return std::vector<int>{};
        return std::vector<int>{t->rgba[3], t->rgba[7], t->rgba[11]};
    };
    // A black key clears the first pixel and a white key the second, while no key leaves all three
    // opaque. Grey stays at 255 in each case, so only the exact key colour is cut out.
    EXPECT_EQ(alphas("crosshair"), (std::vector<int>{0, 255, 255}));
    EXPECT_EQ(alphas("dangersign"), (std::vector<int>{255, 0, 255}));
    EXPECT_EQ(alphas("snowtex"), (std::vector<int>{255, 255, 255}));
}

TEST_F(AssetLoaderTest, MaterialsAndTheSevenLights) {
    LoadEverything();
    const auto& materials = eng::TheWorld().materials;
    // Must hold before the three entries are indexed.
    ASSERT_EQ(materials.size(), 3u);
    EXPECT_FLOAT_EQ(materials[0].emissive.b, 0.2f);
    EXPECT_FLOAT_EQ(materials[1].diffuse.r, 1);
    EXPECT_FLOAT_EQ(materials[2].ambient.a, 0);
    LightEngine& lights = G().lightEngine;
    EXPECT_EQ(lights.GetLight(1).type, 3);
    EXPECT_FLOAT_EQ(lights.GetLight(1).diffuse.g, 3.0f);  // the menu level is at full daylight
    for (int i = 2; i <= 5; ++i) {
        EXPECT_TRUE(lights.IsLightEnabled(i)) << i;
        EXPECT_FLOAT_EQ(lights.GetLight(i).range, 200) << i;
        EXPECT_FLOAT_EQ(lights.GetLight(i).falloff, 10) << i;
    }
    // Lights 6 and 7 already carry their colour and range while switched off, so both are checked
    // apart from the enabled state.
    for (int i = 6; i <= 7; ++i) {
        EXPECT_FALSE(lights.IsLightEnabled(i)) << i;
        EXPECT_FLOAT_EQ(lights.GetLight(i).diffuse.g, 0.15f) << i;
        EXPECT_FLOAT_EQ(lights.GetLight(i).range, 18) << i;
    }
    EXPECT_TRUE(lights.IsLightEnabled(1));
}

TEST_F(AssetLoaderTest, ModelsGetTheirTexturesScalesAndFaces) {
    LoadEverything();
    auto& g = G();
    const eng::ActorObject& rider = ActorOf(g.riderModel);
    EXPECT_EQ(rider.file, "FRSChar.mdl");
    EXPECT_FLOAT_EQ(rider.transform.scale.x, 0.3f);
    EXPECT_EQ(rider.looks[1].texture, EngineGlobals::GetTexture("board2"));
    EXPECT_EQ(rider.looks[3].texture, EngineGlobals::GetTexture("uzi"));
    for (int set = 1; set <= 2; ++set) {
        const eng::ActorObject& body = ActorOf(g.enemyActor(set));
        EXPECT_EQ(body.looks[0].texture, EngineGlobals::GetTexture("enemytex"));
        // Any face from 1 to 9 is accepted, so the test does not depend on which one an enemy was
        // given.
        std::string face = eng::GetTextureData(body.looks[1].texture)->name;
        EXPECT_EQ(face.substr(0, 4), "face") << set;
        EXPECT_GE(face[4], '1');
        EXPECT_LE(face[4], '9');
        EXPECT_FLOAT_EQ(body.speed, 30);
        EXPECT_EQ(ActorOf(g.enemyHead(set)).looks[0].material, EngineGlobals::GetMaterial("invisible"));
        EXPECT_EQ(ActorOf(g.enemyGun(set)).file, "pistol.x");
        // Each enemy has two guns, the second stored two places on: enemy 1 has its pistol at 1
        // and its uzi at 3, enemy 2 at 2 and 4.
        EXPECT_EQ(ActorOf(g.enemyGun(set + 2)).file, "uzi.x");
        EXPECT_EQ(ActorOf(g.enemyGun(set + 2)).looks[2].texture, EngineGlobals::GetTexture("uzi"));
    }
    EXPECT_EQ(ActorOf(g.bannerActor(0)).file, "FRSflag.x");
    EXPECT_FLOAT_EQ(MeshOf(g.snowMachines(0).mesh).transform.scale.z, 25);
    // This tree's mesh exists but has no geometry, so MeshOf must find it although there is
    // nothing to draw.
    EXPECT_TRUE(MeshOf(g.treeMesh(800)).model->groups.empty());
}

TEST_F(AssetLoaderTest, EffectObjectsStartAsTheirPoolsExpect) {
    LoadEverything();
    auto& g = G();
    EXPECT_FLOAT_EQ(g.plumeSourceY, 2 * 20 + 30);  // the menu map stands at height 2, scaled by 20
    EXPECT_FLOAT_EQ(g.plumeDriftZ, 5);
    EXPECT_EQ(g.plumeLifetime, 45);
    // The ages are spread 5 apart, from 0 for the first puff to 45 for the last, which equals the
    // plume's lifetime. Equal ages would make all ten puffs expire together.
    for (int i = 0; i <= 9; ++i) {
        EXPECT_FLOAT_EQ(g.plumeAge(i), 5.0f * i);
        EXPECT_EQ(g.plumeKind(i), "snow");
        const eng::MeshObject& puff = MeshOf(g.plumeMesh(i));
        EXPECT_FLOAT_EQ(puff.billboardWidth, 32);
        // White with alpha 0: the puffs start fully transparent.
        EXPECT_EQ(puff.looks[0].color, EngineGlobals::RGBA(1, 1, 1, 0));
    }
    EXPECT_FLOAT_EQ(g.sprayLifetime, 20);
    // The last spray particle starts at 19, one short of the lifetime of 20.
    EXPECT_FLOAT_EQ(g.sprayAge(19), 19);
    EXPECT_FLOAT_EQ(MeshOf(g.sprayMesh(3)).billboardWidth, 4);
    EXPECT_FLOAT_EQ(MeshOf(g.puffMesh(9)).billboardHeight, 2);
    EXPECT_FLOAT_EQ(MeshOf(g.gunFlashMesh(1)).billboardWidth, 3);
    EXPECT_FLOAT_EQ(MeshOf(g.gunFlashMesh(3)).billboardWidth, 5);
    EXPECT_EQ(MeshOf(g.gunFlashMesh(2)).looks[0].texture, EngineGlobals::GetTexture("gunflash"));
    EXPECT_EQ(MeshOf(g.explosionMesh).billboardFacing, BillboardFacing::kCamera);
    EXPECT_FLOAT_EQ(MeshOf(g.bloodPoolMesh(10)).transform.scale.x, 5);
    // Blood pools start without blending and bullet holes with it, so the two kinds of ground mark
    // cannot share one set-up.
    EXPECT_FALSE(MeshOf(g.bloodPoolMesh(0)).transparency.blended);
    EXPECT_TRUE(MeshOf(g.bulletHoleMesh(20)).transparency.blended);
    EXPECT_FLOAT_EQ(MeshOf(g.bulletHoleMesh(20)).transform.scale.z, 4);
}

TEST_F(AssetLoaderTest, TheMenuLevelIsBuiltWithTheSnowDomesAlongItsSeat) {
    LoadEverything();
    auto& g = G();
    EXPECT_EQ(g.levelMapName, "menu");
    EXPECT_EQ(g.snowMachineCount, 1);
    EXPECT_FLOAT_EQ(g.startX, 30);
    // The domes stand 150 apart on a line through the seat at (30, 40), along its angle of 1.5
    // radians. Dome 2 is on the seat itself; dome 0 lies 300 behind it, at about x 8.8 and z
    // -259.2.
    for (int i = 0; i <= 4; ++i) {
        EXPECT_NEAR(g.snowDomeX(i), 30 + std::cos(1.5f) * 150 * (i - 2), 1e-3) << i;
        EXPECT_NEAR(g.snowDomeZ(i), 40 + std::sin(1.5f) * 150 * (i - 2), 1e-3) << i;
        EXPECT_FLOAT_EQ(g.snowDomeY(i), 70);
        EXPECT_FLOAT_EQ(g.snowDomeScale(i), 30);
        // Half a turn is added to the seat's angle, so each dome faces back along the line.
        EXPECT_NEAR(MeshOf(g.snowDomeMesh(i)).transform.rotation.y, 1.5f + kRoundedPi, 1e-5);
    }
    EXPECT_TRUE(eng::TheWorld().atmosphere.skyBoxEnabled);
}

TEST_F(AssetLoaderTest, PreferencesAreAppliedAndTheSoundsSetUp) {
    WriteDataFolder();
    // Written after the data folder and before LoadAssets, so these are the settings the start-up
    // reads. The music path is quoted and absolute, and points at this test's own folder.
    WriteFile("preferences.txt", "-400,-4000,\"" + dataFolder + "Music\"\r\n"
                                 "0.002,-1,57,42,203,205,44,45,46,47,48,49,88,25\r\n"
                                 "#FALSE#,5000,#TRUE#,#TRUE#\r\n");
    LoadAssets();
    EXPECT_FLOAT_EQ(eng::TheWorld().scene.farPlane, 5000);
    EXPECT_FLOAT_EQ(eng::TheWorld().atmosphere.skyBoxSize, 20000);
    EXPECT_EQ(Listings().musicFiles.Path(), dataFolder + "Music");
    EXPECT_EQ(Listings().musicDir.Path(), dataFolder + "Music");
    EXPECT_FLOAT_EQ(eng::TheWorld().listener.factor, 2.0f);

    std::map<std::string, std::vector<std::string>> operations;
    std::map<std::string, double> volume;
    // Sorts the recorded calls by sound, keeping their order, so set-up steps can be compared as
    // sequences. Only the last volume of each sound is kept.
    for (const eng::SoundCall& call : eng::TakeSoundCalls()) {
        operations[call.object].push_back(call.operation);
        if (call.operation == "SetVolume") volume[call.object] = call.args.at(0);
    }
    // Measured against the -400 in the preferences, the wind is 1500 lower, the board 3000 and the
    // menu sound 1000, while the blower gets -400 unchanged. A sound with no SetVolume call would
    // read as 0 and fail.
    EXPECT_EQ(volume["sndWind"], -1900);
    EXPECT_EQ(volume["sndBoard(1)"], -3400);
    EXPECT_EQ(volume["sndMenuSelect"], -1400);
    EXPECT_EQ(volume["sndBlower"], -400);
    EXPECT_EQ(operations["sndUzi"], (std::vector<std::string>{"Load", "SetFrequency", "SetVolume"}));
    EXPECT_EQ(operations["sndHitHard"], (std::vector<std::string>{"Load", "SetVolume", "SetVelocity"}));
    EXPECT_EQ(operations["sndAddPoint"], (std::vector<std::string>{"Load", "SetVolume", "SetLooping"}));
    EXPECT_EQ(operations["sndBlower"],
              (std::vector<std::string>{"Load", "SetVolume", "SetVelocity", "SetPosition", "SetLooping"}));
    // count() looks without inserting, where the square brackets would create an empty entry.
    EXPECT_EQ(operations.count("music"), 0u);  // an empty music folder loads no track
    // Entries created by the lookups above hold no operations and add nothing to the total.
    int loaded = 0;
    for (const auto& [object, ops] : operations) loaded += std::count(ops.begin(), ops.end(), "Load");
    // The eighteen, and the game's own low-health heartbeat.
    EXPECT_EQ(loaded, 18 + 1);
    EXPECT_EQ(operations["sndLowHealth"], (std::vector<std::string>{"Load", "SetVolume", "SetLooping"}));
    EXPECT_EQ(volume["sndLowHealth"], -400);
}

// EXPECT_EXIT runs LoadAssets in a child process, so the exit does not end the test program and
// the second call starts from the same unloaded state. The files go one after the other: with both
// missing, the level is the one named, which shows it is read before its map.
TEST_F(AssetLoaderTest, AMissingMenuLevelOrItsMapEndsTheProgramNamingIt) {
    WriteDataFolder();
    std::filesystem::remove(dataFolder + "Maps/menu.hmi");
    // The dots in the pattern match any character, so either kind of slash in the printed path
    // passes.
    EXPECT_EXIT(LoadAssets(), ::testing::ExitedWithCode(1), "Maps.menu.hmi: missing");
    std::filesystem::remove(dataFolder + "Levels/MainMenu/MainMenu.lvl");
    EXPECT_EXIT(LoadAssets(), ::testing::ExitedWithCode(1), "Levels.MainMenu.MainMenu.lvl: missing");
}

}  // namespace
