// "New course" on the level list: N opens a form in the course panel where
// the player types a seed (any text; none for a random one) and picks a
// grade with Left and Right or a click on it; Enter designs the course, writes it into the
// user folder's levels and starts it; Escape goes back to the list.
#pragma once

constexpr int kNewCourseKey = 49;  // N

bool NewCourseFormOpen();
// Inside the course panel's 2D block.
void DrawNewCourseForm();
// In the list loop: when N is taken, runs the form until the player leaves
// it. True when a course was made and put in levelFile, the list done.
bool TakeNewCourseKey();
