// The selected course's personal records beside the level list, in the
// lower part of the room right of the list.
#pragma once

#include <string>

// Draws inside the level select's 2D block; nothing for the back row ("").
void DrawCourseRecordsPanel(const std::string& course);
