// What the game draws over a run beyond the HUD's own pictures, to tell the
// player what is happening: where a shot came from, that little health is
// left, why the rider died, the song that started, the way back from being
// stuck. DrawHud draws them last, in its 2D pass.
#pragma once

#include <cstdint>
#include <string>

#include "screens/how_to_play.h"

void DrawRunNotices();

// The parts, in the order DrawRunNotices draws them.
void DrawDamageFlash();
void DrawHealthAlarm();
void DrawDeathMessage();
// The keys that start a newcomer riding, in the first seconds of a run.
void DrawRunStartHints();
std::string RunStartHintText();
// A line of the run's own at the foot of the screen, right-aligned over a
// box of that shade.
void DrawRunFootLine(const HelpLine& line, float alpha, int32_t shade);
// The offer of the way back to a rider pinned against an object.
void DrawCourseReturnOffer();
std::string CourseReturnOfferText();
// The song that has just started, and its words as drawn.
void DrawSongNotice();
const std::string& SongNoticeText();

// How strongly the damage flash shows now: 0 when no harm is being felt.
float DamageFlashStrength();

// The death message's lines: what did it (a HarmCause), and what to do next.
std::string DeathCauseText(int cause);
std::string DeathNextStepText();
