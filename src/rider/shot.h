// One shot of the rider's gun: a straight segment from the chase camera
// through the screen centre, resolved in the frame it is fired.
#pragma once

#include "engine/engine.h"

struct ShotLine {
    Vector start;      // the camera
    Vector direction;  // one unit across the ground, plus the rise of the look pitch
    float heading;     // radians on the ground plane
    Vector PointAt(float distance) const {
        return {start.x + direction.x * distance, start.y + direction.y * distance,
                start.z + direction.z * distance};
    }
};

// How far a shot reaches, in world units.
constexpr float kShotReach = 2200;
// Below this arm angle the gun arm is lowered out of view: the moment a
// reload or a weapon change happens.
constexpr float kArmOutOfView = 140;

ShotLine AimedShot();
// The two shown enemies' hit zones: damage, reactions, kill labels, a splat.
void ShootEnemies(const ShotLine& shot);
// The first thing of the world the shot strikes: a snow machine, a lit
// floodlight, a danger sign, an ice platform, or else the snow.
void ShootWorld(const ShotLine& shot);
// The bone-controller value that holds the gun arm at the look pitch.
float ArmAimAngle();
