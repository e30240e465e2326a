// The game's number rules: whole numbers stored from floats round to nearest
// with halves to even, Int is floor, Rnd is one seeded uniform generator.
#pragma once

#include <cstdint>

#include "designer/pi.h"

// Half a turn as the game's rules reckon it: π cut to five decimals, 3.14159.
// Headings, turns and the level files' angles are figured with this cut, not
// with π itself (eng::kPi, which the engine draws with), and every ride
// depends on it. It is made beside π in the course designer, which the asset
// generator shares.
inline constexpr float kRoundedPi = designer::kRoundedPi;

// Rounds half to even into a 16-bit Integer; out of range ends the program.
int16_t CInt(double value);
// Rounds half to even into a 32-bit Long; out of range ends the program.
int32_t CLng(double value);
// The largest whole number not above x.
double Int(double x);
// -1, 0 or 1.
int Sgn(double x);
// Uniform in [0, 1), from the one generator of the program.
float Rnd();
void SeedRnd(uint64_t seed);
// A new seed drawn from that generator: each course's load and each run
// start from a seed of their own, which a replay records.
uint64_t NewSeed();
// Uniform in [0, 1) from a generator of the music's own, so that which song
// comes next never changes the numbers a ride draws.
float MusicRnd();
void SeedMusicRnd(uint64_t seed);
// Seconds since midnight as a Single; keeps counting past midnight.
float TimeOfDay();
