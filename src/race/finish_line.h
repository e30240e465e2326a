// The finish line of a level with a "< FINISH >" gate: the frame in which the
// rider passes between the posts going down stops the run clock at the moment
// of crossing, and from then on the rider's hands are off the controls.
#pragma once

// The level has a gate and the run has not crossed it yet.
bool RacingToTheFinish();
bool RaceFinished();
// After the frame's motion: a crossing between the frame's start and its end
// stops the clock at the point of the frame the line lies at.
void CrossFinishLine();
// After the controls are read: a finished rider rides on under its own
// physics, neither steering, jumping, grabbing nor firing.
void LetGoAfterFinish();

// The run clock as the HUD shows it, in seconds.
float RunClockSeconds();
// What this frame's HUD is about to add to the run clock: the time since it
// last counted, for a living rider in an unpaused game.
float RunClockStillToCount();
