// "How to play": every control as it is bound now, the tricks, shooting,
// the course map, health, the finish and the pause menu, on one card drawn
// over whatever is behind it. Tab opens it in the menus and in a run; it
// shows itself once at the very first start.
#pragma once

#include <string>
#include <vector>

// One line of the card: spans of text, the keys among them set apart.
struct HelpSpan {
    std::string text;
    bool key;
};
struct HelpLine {
    std::vector<HelpSpan> spans;
    bool heading;
};
// The card's lines with the keys as bound now.
std::vector<HelpLine> HowToPlayLines();
// A line written with {name} for a key: a control by its name (jump, speed,
// left, right, crail, indy, method, iguana, nuclear, tail, song, screenshot),
// named by the key bound to it now; anything else is a fixed key's own name.
HelpLine HelpLineOf(const std::string& text);
// The line at a fixed place, its keys set apart in orange; and its width.
void DrawHelpLine(const HelpLine& line, float x, float y, float alpha = 1);
float HelpLineWidth(const HelpLine& line);

// The card over the menu screen being shown (menuScreen), until Tab, Escape,
// Enter or a click closes it; the keys that close it do nothing else.
void RunHowToPlayOverMenu();
// The card over a run: the run stands still and silent as behind the pause
// menu, and goes on where it stopped.
void RunHowToPlayOverRun();
// The frame's check: Tab pressed in a run opens the card.
bool HelpKeyPressed();
// At a first start (the settings remember it; a scripted session, which must
// play the same way whatever the user folder holds, never counts) the card
// shows itself over the main menu's world.
void ShowHowToPlayOnFirstStart();
// One picture of the card, inside a 2D block.
void DrawHowToPlay();
