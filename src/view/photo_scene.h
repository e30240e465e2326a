// The frozen scene as the free camera of the photo mode sees it.
#pragma once

// Draws the world for the free camera at (photoCamX, photoCamZ): the game
// view with twice its culling distance, every decal and puff whatever the
// graphics options, and the effects ordered for the free camera.
void DrawFrozenScene();
