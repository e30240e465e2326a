// The course profile is laid out section by section down the mountain. The
// section shapes come from how the board rides: a kicker has to rise steeply
// enough to throw a rider at speed into a second or two of air, and its
// landing falls away so the rider comes down on a slope, not a flat.
#include "course.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "level_rng.h"
#include "pi.h"
#include "steady_math.h"

namespace designer {
namespace {

constexpr float kFieldCentreX = 2295;  // middle of a 256-sample-wide field
constexpr float kMaxFieldZ = 2047 * 18.0f;
constexpr float kRunOutLevel = 250, kRunOutRise = 1300;
// Climbing at 20 degrees the board loses 0.002 of speed a frame, so a rider
// at top speed (0.4, 12 units a frame) stops within 1200 units: short of the
// fence across the top of the rise.
constexpr float kRunOutRiseDegrees = 20;

float TanDeg(float degrees) { return Tan(degrees * kPi / 180); }

// Builds the base slope (dh/dz per unit of z) and the kicker bumps.
class ProfileBuilder {
public:
    explicit ProfileBuilder(int n) : slope_(n, 0.0f), bump_(n, 0.0f), rollers_(n, 0.0f) {}
    float z = 0;

    void Piece(float length, float degrees) {  // degrees < 0 falls along +z
        int a = int(z), b = std::min(int(z + length), int(slope_.size()));
        for (int k = std::max(a, 0); k < b; ++k) slope_[k] = TanDeg(degrees);
        z += length;
    }
    void Bump(int k, float h) {
        if (k >= 0 && k < int(bump_.size())) bump_[k] = std::max(bump_[k], h);
    }
    void Roller(int k, float h) {
        if (k >= 0 && k < int(rollers_.size())) rollers_[k] += h;
    }
    void Finish(Course& c) const {
        int n = int(slope_.size());
        std::vector<float> base(n);
        float h = 0;
        for (int k = 0; k < n; ++k) {
            base[k] = h;
            h += slope_[k];
        }
        // Lowest point at 100 so heights stay positive and readable.
        float low = *std::min_element(base.begin(), base.end());
        for (int k = 0; k < n; ++k) base[k] += 100 - low + rollers_[k];
        c.base_ = Smooth(base, 6);
        std::vector<float> line(n);
        for (int k = 0; k < n; ++k) line[k] = base[k] + bump_[k];
        c.line_ = Smooth(line, 6);
        for (int k = 0; k < n; ++k) c.line_[k] = std::max(c.line_[k], c.base_[k]);
        c.rim_ = Smooth(Smooth(c.base_, 120), 120);
    }

    // Two passes of a box filter of the given radius, clamped at the ends.
    static std::vector<float> Smooth(const std::vector<float>& v, int radius) {
        std::vector<float> out = v;
        for (int pass = 0; pass < 2; ++pass) {
            std::vector<double> prefix(out.size() + 1, 0.0);
            for (size_t k = 0; k < out.size(); ++k) prefix[k + 1] = prefix[k] + out[k];
            std::vector<float> next(out.size());
            for (int k = 0; k < int(out.size()); ++k) {
                int a = std::max(0, k - radius), b = std::min(int(out.size()) - 1, k + radius);
                next[k] = float((prefix[b + 1] - prefix[a]) / (b - a + 1));
            }
            out.swap(next);
        }
        return out;
    }

private:
    std::vector<float> slope_, bump_, rollers_;
};

struct Feature {
    SectionKind kind;
};

void AddCruise(ProfileBuilder& p, Course& c, float length, float grade, LevelRng& rng) {
    float z0 = p.z, end = p.z + length;
    while (p.z < end - 1) {
        float piece = std::min(rng.Range(200, 450), end - p.z);
        if (end - p.z - piece < 120) piece = end - p.z;
        p.Piece(piece, -std::clamp(grade + rng.Range(-3, 3), 4.0f, 18.0f));
    }
    c.sections.push_back({SectionKind::kCruise, z0, p.z});
}

void AddKicker(ProfileBuilder& p, Course& c, const CourseRecipe& r, LevelRng& rng) {
    float s = r.kickerScale;
    float grade = std::clamp(r.gradeDegrees, 6.0f, 14.0f);
    float rampDeg = std::min(rng.Range(17, 21) + 4 * (s - 1), 25.0f);
    float rampLen = std::min(rng.Range(55, 75) * s, 100.0f);
    float landDeg = std::min(rng.Range(18, 22) + 3 * (s - 1), 26.0f);
    float landLen = rng.Range(230, 290) * s;
    float z0 = p.z;
    p.Piece(150, -grade);
    float lip = p.z;
    p.Piece(landLen, -landDeg);
    // The ramp stands on the approach: its absolute rise is rampDeg.
    float rise = TanDeg(rampDeg) + TanDeg(grade);
    float lipHeight = rampLen * rise;
    float fall = 1.0f - TanDeg(landDeg);  // the knuckle falls at 45 degrees
    for (int k = int(lip - rampLen); k < int(lip); ++k) p.Bump(k, (k - (lip - rampLen)) * rise);
    for (int k = int(lip); k < int(lip + lipHeight / fall) + 1; ++k)
        p.Bump(k, std::max(0.0f, lipHeight - (k - lip) * fall));
    c.sections.push_back({SectionKind::kKicker, z0, p.z, lip});
}

void AddRollers(ProfileBuilder& p, Course& c, const CourseRecipe& r, LevelRng& rng) {
    int count = rng.Int(3, 5);
    float wave = rng.Range(140, 185), height = rng.Range(13, 18);
    float z0 = p.z;
    p.Piece(60, -r.gradeDegrees);
    float first = p.z;
    p.Piece(count * wave + 60, -std::max(r.gradeDegrees - 2, 4.0f));
    for (int k = int(first); k < int(first + count * wave); ++k)
        p.Roller(k, height * 0.5f * (1 - Cos(2 * kPi * (k - first) / wave)));
    c.sections.push_back({SectionKind::kRollers, z0, p.z});
}

void AddStepDown(ProfileBuilder& p, Course& c, LevelRng& rng, bool drop, bool ice) {
    float z0 = p.z;
    float face = drop ? 40.0f : 35.0f;
    float depth = drop ? rng.Range(95, 150) : rng.Range(35, 60);
    p.Piece(drop ? 200 : 150, drop ? -2.0f : -3.0f);
    float edge = p.z;
    p.Piece(depth / TanDeg(face), -face);
    p.Piece(drop ? 260 : 180, drop ? -16.0f : -14.0f);
    Section s{drop ? SectionKind::kDrop : SectionKind::kStepDown, z0, p.z, edge, depth, ice};
    c.sections.push_back(s);
}

float FeatureLength(SectionKind kind, const CourseRecipe& r) {
    switch (kind) {
        case SectionKind::kKicker: return 150 + 290 * r.kickerScale;
        case SectionKind::kRollers: return 120 + 5 * 185;
        case SectionKind::kStepDown: return 150 + 60 / TanDeg(35) + 180;
        case SectionKind::kDrop: return 200 + 150 / TanDeg(40) + 260;
        case SectionKind::kFlat: return 650;
        default: return 0;
    }
}

}  // namespace

float Course::Sample(const std::vector<float>& v, float z) {
    if (v.empty()) return 0;
    float g = std::clamp(z, 0.0f, float(v.size() - 1));
    int k = std::min(int(g), int(v.size()) - 2);
    if (k < 0) return v[0];
    float f = g - k;
    return v[k] + (v[k + 1] - v[k]) * f;
}

float Course::Across(float x, float z) const {
    float drift = CentreDrift(z);
    return (x - CentreX(z)) / std::sqrt(1 + drift * drift);
}

float Course::LineMask(float across) {
    float a = std::fabs(across);
    if (a <= kLineFeatureHalfWidth) return 1;
    if (a >= kLineFeatureHalfWidth + kLineFeatureFade) return 0;
    float t = (a - kLineFeatureHalfWidth) / kLineFeatureFade;
    return 1 - t * t * (3 - 2 * t);
}

const Section& Course::SectionAt(float z) const {
    for (const Section& s : sections)
        if (z >= s.z0 && z < s.z1) return s;
    return sections.back();
}

Course BuildCourse(const CourseRecipe& r) {
    LevelRng rng(r.seed);
    Course c;
    c.zStart = 420;
    c.bowlDepth = r.bowlDepth;
    c.bankHeight = r.bankHeight;
    c.zFinish = c.zStart + r.length;
    c.zRunOutEnd = c.zFinish + 100 + kRunOutLevel + kRunOutRise;
    c.zFieldEnd = std::ceil((c.zRunOutEnd + 360) / 18) * 18;
    if (c.zFieldEnd > kMaxFieldZ) throw std::runtime_error("course " + r.name + " is longer than the map");
    int n = int(c.zFieldEnd) + 1;
    ProfileBuilder p(n);

    // Behind the start the mountain climbs away; the start pad is steep
    // enough that a rider at the starting speed keeps moving.
    p.Piece(c.zStart - 60, -20);
    p.Piece(120, -6);
    c.sections.push_back({SectionKind::kStart, 0, p.z});
    p.Piece(240, -13);
    c.sections.back().z1 = p.z;

    std::vector<SectionKind> features;
    for (int k = 0; k < r.kickers; ++k) features.push_back(SectionKind::kKicker);
    for (int k = 0; k < r.rollerSets; ++k) features.push_back(SectionKind::kRollers);
    for (int k = 0; k < r.stepDowns; ++k) features.push_back(SectionKind::kStepDown);
    for (int k = 0; k < r.drops; ++k) features.push_back(SectionKind::kDrop);
    for (int k = 0; k < r.flats; ++k) features.push_back(SectionKind::kFlat);
    rng.Shuffle(features);

    const float minGap = 260;
    float room = (c.zFinish + 100) - p.z;
    float used = 0;
    for (SectionKind k : features) used += FeatureLength(k, r);
    while (!features.empty() && room - used < minGap * (features.size() + 1)) {
        used -= FeatureLength(features.back(), r);
        features.pop_back();
    }
    // Each feature is laid out no longer than FeatureLength says, so the last
    // cruising stretch takes up the slack and the finish stays where it is.
    std::vector<float> weights(features.size() + 1);
    float weightSum = 0;
    for (float& w : weights) weightSum += (w = rng.Range(0.6f, 1.4f));
    float spare = room - used - minGap * weights.size();

    int iceLedgesLeft = r.iceLedges;
    for (size_t f = 0; f <= features.size(); ++f) {
        if (f == features.size()) {
            AddCruise(p, c, (c.zFinish + 100) - p.z, r.gradeDegrees, rng);
            break;
        }
        AddCruise(p, c, minGap + spare * weights[f] / weightSum, r.gradeDegrees, rng);
        switch (features[f]) {
            case SectionKind::kKicker: AddKicker(p, c, r, rng); break;
            case SectionKind::kRollers: AddRollers(p, c, r, rng); break;
            case SectionKind::kStepDown: AddStepDown(p, c, rng, false, false); break;
            case SectionKind::kDrop: {
                bool ice = iceLedgesLeft-- > 0;
                AddStepDown(p, c, rng, true, ice);
                break;
            }
            case SectionKind::kFlat: {
                float z0 = p.z;
                p.Piece(rng.Range(400, 620), -1.5f);
                c.sections.push_back({SectionKind::kFlat, z0, p.z});
                break;
            }
            default: break;
        }
    }
    // Run-out: level, then a long rise: the board hardly brakes on the flat,
    // so only climbing takes a rider at top speed to a stop, and it settles in
    // the dip before it.
    float runOut = p.z;
    p.Piece(kRunOutLevel, -1);
    p.Piece(kRunOutRise, kRunOutRiseDegrees);
    c.zRunOutEnd = p.z;
    p.Piece(c.zFieldEnd + 1 - p.z, 26);
    c.sections.push_back({SectionKind::kRunOut, runOut, c.zFieldEnd + 1});
    p.Finish(c);

    // Centre line and width: slow swings whose steepest drift stays small
    // enough to carve at top speed.
    float l1 = rng.Range(6500, 9000), l2 = rng.Range(2600, 3600);
    float ph1 = rng.Range(0, 2 * kPi), ph2 = rng.Range(0, 2 * kPi);
    float a1 = 0.75f * r.meander, a2 = 0.25f * r.meander;
    float steepest = a1 * 2 * kPi / l1 + a2 * 2 * kPi / l2;
    if (steepest > 0.35f) {
        a1 *= 0.35f / steepest;
        a2 *= 0.35f / steepest;
    }
    float w1 = rng.Range(r.widthSwingMin, r.widthSwingMax), wph = rng.Range(0, 2 * kPi);
    c.centre_.resize(n);
    c.halfWidth_.resize(n);
    for (int k = 0; k < n; ++k) {
        float z = float(k);
        c.centre_[k] = kFieldCentreX + a1 * Sin(2 * kPi * z / l1 + ph1) + a2 * Sin(2 * kPi * z / l2 + ph2);
        float t = 0.5f + 0.5f * Sin(2 * kPi * z / w1 + wph);
        float w = r.minHalfWidth + (r.maxHalfWidth - r.minHalfWidth) * t;
        // Wide at the start and the finish, where banners span the course.
        float nearEnds = std::max(1 - std::fabs(z - c.zStart) / 500, 1 - std::fabs(z - c.zFinish) / 600);
        if (z > c.zFinish) nearEnds = 1;
        w = std::max(w, Lerp(w, 260.0f, std::clamp(nearEnds, 0.0f, 1.0f)));
        c.halfWidth_[k] = w;
    }
    return c;
}

}  // namespace designer
