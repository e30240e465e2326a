// The rider: controls, board physics, animation, the chase camera, tricks, weapons and shots.
// What the folder offers the folders above it; the frame loop and the tests
// reach it through this header.
#pragma once

#include "rider/course_return_request.h"
#include "rider/death_view.h"
#include "rider/pad_controls.h"
#include "rider/rider_state.h"
#include "rider/table_scans.h"

void UpdateMouseLook();
void CheckRenderModeKeys();
void PollControls();
void UpdateRiderRotation();
void UpdateBoardPhysics();
void CheckIcePlatforms();
void AimRiderBones();
void UpdateRiderAnimation();
void UpdateCameraZoom();
// The rider model posed and the camera behind it (or circling a dead rider);
// PlaceRiderAndCamera (frame.h) then moves the effects that follow the camera.
void PlaceRiderAndChaseCamera();
// The rider model posed as the record has it: sunk and leaning into a carve,
// turned to its heading, bent by a flip. A ride's model has the flip's bone
// (one without it is a fault that stops the game); a replay's start may pose
// a model that has none, and leaves the bend out.
enum class FlipBone { kRequired, kIfTheModelHasIt };
void PoseRider(FlipBone flipBone);
void ScoreTricksAndKills();
void UpdateWeaponSwitch();
void UpdateShooting();
void UpdateRidingSounds();
// Whether the rider has left the course, and how: off the height map's area,
// or onto a bank too steep to ride. CollideWithObjects (frame.h) returns such
// a rider to the course before CollideWithLevelObjects.
enum class CourseLeaving { kNo, kOffTheMap, kTooSteep };
CourseLeaving RiderLeavingCourse();
// Trees, floodlights, signs, snow machines, fences, guards, banners and the
// finish posts.
void CollideWithLevelObjects();
