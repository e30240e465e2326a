// Animations from key poses: any pose description P with a Lerp and a
// Solve becomes a Clip sampled at every frame between eased keys.
#pragma once

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "recipe.h"

namespace forge::models {

inline float Ease(float t) { return t * t * (3 - 2 * t); }

template <typename P>
struct KeyPose {
    float frame;
    P pose;
};

// Samples frames 0 .. frames; before the first key the first holds, after
// the last key the last holds. Each segment eases in and out.
template <typename P>
Clip MakeClip(const std::string& name, int frames, const std::vector<KeyPose<P>>& keys,
              const std::function<P(const P&, const P&, float)>& lerp, const std::function<Pose(const P&)>& solve,
              float fps = 30, int step = 1) {
    Clip clip;
    clip.name = name;
    clip.frames = frames;
    clip.fps = fps;
    for (int f = 0; f <= frames; f += step) {
        float ff = static_cast<float>(f);
        P p = keys.front().pose;
        if (ff >= keys.back().frame) {
            p = keys.back().pose;
        } else {
            for (size_t k = 0; k + 1 < keys.size(); ++k) {
                if (ff >= keys[k].frame && ff <= keys[k + 1].frame) {
                    float span = keys[k + 1].frame - keys[k].frame;
                    float t = span > 0 ? (ff - keys[k].frame) / span : 1;
                    p = lerp(keys[k].pose, keys[k + 1].pose, Ease(t));
                    break;
                }
            }
        }
        clip.keyFrames.push_back(f);
        clip.keys.push_back(solve(p));
    }
    if (clip.keyFrames.back() != frames) {
        clip.keyFrames.push_back(frames);
        clip.keys.push_back(solve(keys.back().pose));
    }
    return clip;
}

// The clip played backwards over frames 0 .. span, then holding its first pose:
// a lead-out that mirrors a lead-in in time (frame f shows the lead-in's span - f).
inline Clip ReversedClip(const Clip& in, const std::string& name, int span, int frames) {
    Clip out;
    out.name = name;
    out.frames = frames;
    out.fps = in.fps;
    for (int f = 0; f <= frames; ++f) {
        int src = std::max(0, span - f);
        out.keyFrames.push_back(f);
        out.keys.push_back(in.keys[static_cast<size_t>(std::min(src, in.frames))]);
    }
    return out;
}

}  // namespace forge::models
