// The line of key hints at the foot of every menu screen: what the screen
// takes now (the item selected, a list or key capture in progress), in the
// menu font, in a dark box right-aligned in the bottom 32 pixels, right of
// the credits picture, sliding with its screen.
#pragma once

#include <string>

#include <vector>

// The hint for the screen being shown (menuScreen), and the lines it is
// drawn in: one, or for a long note several stacked upward from the foot.
std::string MenuHintText();
std::vector<std::string> MenuHintLines();
// Inside a 2D block, after the screen's own picture.
void DrawMenuHints();

// The band the hint line may use: x from kHintLeft to the right edge.
constexpr float kHintLeft = 280, kHintTop = 736, kHintBottom = 766;
constexpr float kHintLineStep = 22;
