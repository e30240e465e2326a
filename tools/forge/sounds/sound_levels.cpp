/*
 * Finishes a recipe's raw samples: the mean comes out first, then the ends are joined or faded,
 * and the gain is set last because both earlier steps can change the peak.
 */
#include "sound_levels.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace forge {

std::vector<float> LevelSound(const SoundRecipe& recipe, std::vector<float> s) {
    if (s.size() < 64) throw std::runtime_error("sound too short");
    double mean = 0;
    for (float v : s) mean += v;
    mean /= double(s.size());
    for (float& v : s) v -= float(mean);

    if (recipe.loops) {
        // The recipe made extra samples past the loop; blend them over the
        // head so sample n-1 flows into sample 0.
        size_t fade = std::min<size_t>(s.size() / 4, size_t(recipe.rate / 5));
        // For 3.2 s at 22050 Hz the fade is 4410 samples, leaving a loop of 66150, or 3 s.
        size_t n = s.size() - fade;
        for (size_t i = 0; i < fade; ++i) {
            float t = float(i) / float(fade);
            float w = 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * t);
            // At i = 0 the weight is 0, so the head starts as s[n], the sample that followed n -
            // 1.
            s[i] = s[i] * w + s[n + i] * (1 - w);
        }
        s.resize(n);
    } else {
        size_t in = std::min<size_t>(s.size() / 8, size_t(recipe.rate / 2000 + 1));
        size_t out = std::min<size_t>(s.size() / 4, size_t(recipe.rate / 100));
        for (size_t i = 0; i < in; ++i) s[i] *= float(i) / float(in);
        for (size_t i = 0; i < out; ++i) s[s.size() - 1 - i] *= float(i) / float(out);
    }
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::fabs(v));
    if (peak <= 0) throw std::runtime_error("sound is silent");
    float gain = recipe.peak / peak;
    for (float& v : s) v *= gain;
    return s;
}

}  // namespace forge
