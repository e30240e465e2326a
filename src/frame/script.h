// Scripted play: a file of inputs, frame durations and checks that drives the
// game frame by frame instead of the keyboard, mouse and clock.
#pragma once

#include <string>

// Reads and checks the whole script; a bad line ends the program with its
// line number. Applies the start-up commands (clock, seed).
void LoadScript(const std::string& file);
// Hooks the engine's frame: runs the script and honours close requests.
void StartFrameHook();

// For tests: parse a script from text. Returns "" or the error message.
std::string ParseScriptText(const std::string& text, const std::string& name);
