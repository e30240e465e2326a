// What of an alpha-tested picture can ever be drawn. A billboard of a
// cut-out picture (a bare tree) costs every pixel of its square, and most of
// them are shaded only to be thrown away; cut to the convex outline of what
// its texels can show, it draws exactly the same pixels for far fewer.
//
// The outline depends on how far down the picture's mip chain the sampler
// reaches: a coarse level smears the texels out. Each outline holds every
// point where bilinear sampling (repeating) of the levels down to its own,
// and blending between two of them, can reach the opacity asked for.
#pragma once

#include <cstdint>
#include <vector>

namespace eng::sdlgl {

struct CutPoint {
    float u = 0, v = 0;
};

struct CutOutlines {
    // byCoarsest[k]: convex, counter-clockwise in (u, v), within the unit
    // square, for sampling down to level k; the last is for every level.
    // Empty when nothing can be drawn at all.
    std::vector<std::vector<CutPoint>> byCoarsest;
    float reference = 1;  // the opacity (0..1) a drawn texel reaches at least
    int width = 0, height = 0;  // the picture's, in texels
};

// From the picture's RGBA pixels (rows from the top, v = 0 the top row) as
// the display uploads them, with the mip chain it makes (each texel the mean
// of the 2x2 above it). Nothing (no levels) for a picture whose sides are
// not powers of two: the display's smaller copies of those are not means.
CutOutlines MakeCutOutlines(const uint8_t* rgba, int width, int height, float reference);

// The coarsest mip level sampled on a flat rectangle `width` by `height`
// in the world showing the whole picture, at `distance` or nearer from the
// eye, seen at `cosine` or more of the square-on (1: square on), through a
// view whose vertical field is `fovDegrees` over `pixelRows` rows. Errs
// coarser: the sampler's own estimate of a level may be rough.
int CoarsestLevel(int textureWidth, int textureHeight, float width, float height, float distance, float cosine,
                  float fovDegrees, int pixelRows);

}  // namespace eng::sdlgl
