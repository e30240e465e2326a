// Steps that join the work of several folders in the order a frame needs it:
// each folder does its part and knows nothing of the folders above it.
#include "effects/effects.h"
#include "engine/context.h"
#include "frame/frame.h"
#include "race/race.h"
#include "rider/rider.h"
#include "screens/screens.h"
#include "view/view.h"
#include "world/world.h"

void LoadAssets() {
    LoadLevelAssets();
    ReadPreferences();
    ApplyPreferences();
    LoadSoundAssets();
    eng::EndReadAhead();
}

void CollideWithObjects() {
    switch (RiderLeavingCourse()) {
        case CourseLeaving::kOffTheMap: ReturnOntoTheMap(); break;
        case CourseLeaving::kTooSteep: ReturnToCourse(); break;
        case CourseLeaving::kNo: break;
    }
    CollideWithLevelObjects();
}

void PlaceRiderAndCamera() {
    PlaceRiderAndChaseCamera();
    AnimateExplosion();
    GrowBloodPools();
    UpdateMuzzleFlashLights();
}

void RunPhotoMode() {
    if (FlyPhotoMode() == PhotoModeEnd::kQuitGame) QuitGame();
}

void EndPlayback() {
    switch (StopPlayback()) {
        case AfterPlayback::kResults: ShowResults(); break;
        case AfterPlayback::kQuit: QuitGame();
        case AfterPlayback::kMainMenu: break;
    }
}
