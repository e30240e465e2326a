// The way back from being stuck: Backspace, a key no control uses, brings
// the rider back to the course through the same return as leaving it (its
// fades, and the time they take on the run clock). A rider who has stood
// pinned against an object for a few seconds while pressing on is offered it.
#pragma once

constexpr int kCourseReturnKey = 14;  // Backspace

// The key has just gone down (holding it asks once), the rider lives, is on
// the ground or a platform, and the level has path nodes to go back to.
bool CourseReturnRequested();

// After the rider's motion each frame: how long the rider has stood in one
// place against objects while holding the speed control.
void WatchForStuckRider();
// The offer stands.
bool CourseReturnOffered();
// Running into an object (the collisions call it).
void NoteObjectStruck();
