// Renders every model of the catalogue as pictures a person can look at:
// a turntable of the first pose and, for animated models, pages of frames
// of every animation.  Usage: model_preview OUTDIR [model file name ...]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "raster.h"
#include "recipe.h"
#include "enemy.h"
#include "write_models.h"

namespace forge::models {
namespace {

// Colours of the picture regions, standing in for the painted textures.
Rgb RegionColor(const std::string& material, float u, float v) {
    // The splits at 0.715 and 0.835 fall midway in the gaps between the helmet, goggles and skin
    // rectangles of rider_body.cpp (0.71 to 0.72 and 0.83 to 0.84), so change both places
    // together.
    if (material == "chartex") {
        if (v < 0.5f) return u < 0.5f ? Rgb{0.85f, 0.25f, 0.12f} : Rgb{0.18f, 0.22f, 0.35f};
        if (u < 0.5f) return v < 0.715f ? Rgb{0.92f, 0.92f, 0.95f} : v < 0.835f ? Rgb{0.95f, 0.7f, 0.1f} : Rgb{0.85f, 0.65f, 0.5f};
        return v < 0.75f ? Rgb{0.1f, 0.1f, 0.1f} : Rgb{0.25f, 0.25f, 0.28f};
    }
    if (material == "enemytex") {
        if (u < 0.5f) return v < 0.5f ? Rgb{0.78f, 0.8f, 0.82f} : Rgb{0.62f, 0.65f, 0.68f};
        return v < 0.5f ? Rgb{0.35f, 0.38f, 0.28f} : Rgb{0.15f, 0.15f, 0.16f};
    }
    // The eyes are two patches mirrored about u = 0.5: u from 0.36 to 0.47 and from 0.53 to 0.64,
    // at the same height.
    if (material == "face") {
        bool eyes = v > 0.35f && v < 0.5f && std::fabs(u - 0.5f) < 0.14f && std::fabs(u - 0.5f) > 0.03f;
        return eyes ? Rgb{0.9f, 0.75f, 0.6f} : Rgb{0.25f, 0.25f, 0.28f};
    }
    // The colour shifts with v, so the nose (v = 0, blue) can be told from the tail (v = 1,
    // reddish).
    if (material == "board2") return {0.15f + 0.5f * v, 0.35f, 0.85f - 0.4f * v};
    // Black stands for "no region known": Draw swaps an all-zero colour for the material's own.
    return {};
}

struct View {
    float yaw, pitch, scale, cx, cy;  // radians; pixels per unit; screen centre
    V3 target;
};

// Paints the ground and then the model into the canvas. A null pose draws the vertices as they
// were built.
void Draw(const Recipe& r, const Pose* pose, const View& view, Canvas& c) {
    std::vector<V3> pos, bindPos;
    std::vector<Q> rot;
    if (pose) PoseToWorld(r, *pose, &pos, &rot);
    for (size_t j = 0; j < r.joints.size(); ++j) bindPos.push_back(r.BindPosition(static_cast<int>(j)));
    // Skins one vertex: its bind offset from the joint is turned by the joint's rotation and added
    // to the joint's posed place. No inverse bind rotation is needed because the bind pose has
    // none. With a second joint the two results are mixed, so w2 = 0.25 takes a quarter from
    // joint2.
    auto skin = [&](const Vert& v) {
        if (!pose || r.joints.empty()) return v.p;
        auto one = [&](int j) { return pos[static_cast<size_t>(j)] + Rotate(rot[static_cast<size_t>(j)], v.p - bindPos[static_cast<size_t>(j)]); };
        V3 a = one(v.joint);
        return v.joint2 >= 0 ? Lerp(a, one(v.joint2), v.w2) : a;
    };
    // The right-hand factor acts first: the model spins about its upright axis and is then tipped
    // toward the viewer, so the ground keeps the same slope at each yaw.
    Q turn = AxisAngle({1, 0, 0}, view.pitch) * AxisAngle({0, 1, 0}, view.yaw);
    // An orthographic projection. Screen rows grow downward, hence the minus on y; z is negated
    // because Canvas::Triangle treats smaller depth as nearer. Depth stays in model units.
    auto project = [&](V3 p, float out[3]) {
        V3 q = Rotate(turn, p - view.target);
        out[0] = view.cx + q.x * view.scale;
        out[1] = view.cy - q.y * view.scale;
        out[2] = -q.z;
    };
    // The light is fixed in model space, like the normals below, so a face keeps its brightness
    // through the whole turntable.
    V3 light = Norm({-0.4f, 0.8f, 0.5f});
    // The ground at y = 0.
    float g = 2.0f * static_cast<float>(c.width()) / view.scale;
    V3 corners[4] = {{-g, 0, -g}, {g, 0, -g}, {g, 0, g}, {-g, 0, g}};
    float s[4][3];
    for (int i = 0; i < 4; ++i) project(corners[i] + V3{view.target.x, 0, view.target.z}, s[i]);
    // Pushes the ground slightly back so that surfaces lying at y = 0 win the depth test against
    // it.
    for (float* p : {s[0], s[1], s[2], s[3]}) p[2] += 0.05f;
    c.Triangle(s[0], s[1], s[2], {0.8f, 0.84f, 0.9f});
    c.Triangle(s[0], s[2], s[3], {0.8f, 0.84f, 0.9f});
    for (const Part& part : r.parts) {
        const Material& m = r.materials[static_cast<size_t>(part.material)];
        for (size_t t = 0; t + 2 < part.indices.size(); t += 3) {
            const Vert& a = part.verts[part.indices[t]];
            const Vert& b = part.verts[part.indices[t + 1]];
            const Vert& d = part.verts[part.indices[t + 2]];
            V3 pa = skin(a), pb = skin(b), pd = skin(d);
            // The normal comes from the posed corners, not from the stored vertex normals, which
            // gives flat shading. Taking the absolute value below lights both windings alike,
            // between 0.4 and 1.
            V3 n = Norm(Cross(pb - pa, pd - pa));
            float lit = 0.4f + 0.6f * std::fabs(Dot(n, light));
            // Looking up the mean of the three corners gives the triangle one colour and keeps the
            // lookup off region borders that its corners may touch.
            Rgb base = RegionColor(m.name, (a.u + b.u + d.u) / 3, (a.v + b.v + d.v) / 3);
            if (base.r == 0 && base.g == 0 && base.b == 0) base = {m.color[0], m.color[1], m.color[2]};
            float sa[3], sb[3], sd[3];
            project(pa, sa);
            project(pb, sb);
            project(pd, sd);
            c.Triangle(sa, sb, sd, {base.r * lit, base.g * lit, base.b * lit});
        }
    }
}

// Centre and half diagonal of the box round the unposed vertices: a 2 by 2 by 1 box gives 1.5. The
// lower bound keeps callers from dividing by zero when they derive a scale.
void Extent(const Recipe& r, V3* centre, float* radius) {
    V3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    for (const Part& p : r.parts)
        for (const Vert& v : p.verts) {
            lo = {std::min(lo.x, v.p.x), std::min(lo.y, v.p.y), std::min(lo.z, v.p.z)};
            hi = {std::max(hi.x, v.p.x), std::max(hi.y, v.p.y), std::max(hi.z, v.p.z)};
        }
    *centre = (lo + hi) * 0.5f;
    *radius = std::max(1e-3f, Len(hi - lo) * 0.5f);
}

std::string Stem(const std::string& file) { return std::filesystem::path(file).stem().string(); }

// The guard is drawn with its pistol, as the game shows the two together.
void AddCompanions(const ModelFile& mf, Recipe& r) {
    if (mf.file != "FRSEnemy.x") return;
    Recipe gun = MakeEnemyPistol();
    // Each part is copied so that its material can be renumbered. The index is the slot the
    // pistol's material will take, so that material must be appended only after this loop.
    for (Part p : gun.parts) {
        p.material = static_cast<int>(r.materials.size());
        r.parts.push_back(p);
    }
    r.materials.push_back(gun.materials[0]);
}

void RenderModel(const ModelFile& mf, const std::string& outDir) {
    Recipe r = mf.make();
    AddCompanions(mf, r);
    V3 centre;
    float radius;
    Extent(r, &centre, &radius);
    const int cell = 180;
    // Points into r, so r.clips must stay unchanged while the pictures are drawn. A model without
    // clips is drawn in its bind pose.
    const Pose* first = r.clips.empty() ? nullptr : &r.clips[0].keys[0];
    // Turntable: eight turns.
    Canvas sheet(cell * 4, cell * 2 + 20, {1, 1, 1});
    for (int i = 0; i < 8; ++i) {
        Canvas c(cell, cell, {0.93f, 0.95f, 1});
        // Turns by 45 degrees a step. A radius of 30 gives 2.7 pixels per unit, so the model's
        // diagonal spans 162 of the 180 pixels at any yaw.
        View v{2 * kPi * static_cast<float>(i) / 8, 0.25f, cell * 0.45f / radius, cell / 2.0f, cell / 2.0f, centre};
        Draw(r, first, v, c);
        sheet.Blit(c, (i % 4) * cell, 20 + (i / 4) * cell);
    }
    sheet.Text(4, 4, mf.file + " turntable", {0, 0, 0});
    sheet.SavePng(outDir + "/" + Stem(mf.file) + "_turntable.png");

    // Animation pages: six animations a page, eight frames each, seen three-quarter.
    const int perPage = 6, framesShown = 8;
    for (size_t page = 0; page * perPage < r.clips.size(); ++page) {
        Canvas pg(cell * framesShown, (cell + 14) * perPage, {1, 1, 1});
        for (size_t k = 0; k < perPage && page * perPage + k < r.clips.size(); ++k) {
            const Clip& clip = r.clips[page * perPage + k];
            for (int f = 0; f < framesShown; ++f) {
                // Spreads the eight pictures from frame 0 to the last one inclusive: a 30-frame
                // clip shows 0, 4, 9 and so on up to 30.
                int frame = static_cast<int>(std::lround(static_cast<float>(clip.frames) * f / (framesShown - 1)));
                // Finds the last key at or before the frame and draws it without interpolation.
                // With keys at 0, 10 and 20, frame 17 shows key 10, and the label names that key
                // rather than the frame asked for.
                size_t key = 0;
                while (key + 1 < clip.keyFrames.size() && clip.keyFrames[key + 1] <= frame) ++key;
                Canvas c(cell, cell, {0.93f, 0.95f, 1});
                View v{kPi * 0.75f, 0.3f, cell * 0.42f / radius, cell / 2.0f, cell / 2.0f + 8, centre};
                Draw(r, &clip.keys[key], v, c);
                c.Text(3, cell - 12, std::to_string(clip.keyFrames[key]), {0.2f, 0.2f, 0.2f});
                pg.Blit(c, f * cell, static_cast<int>(k) * (cell + 14) + 14);
            }
            pg.Text(4, static_cast<int>(k) * (cell + 14) + 3,
                    clip.name + " (" + std::to_string(clip.frames) + " frames)", {0, 0, 0});
        }
        pg.SavePng(outDir + "/" + Stem(mf.file) + "_anim" + std::to_string(page) + ".png");
    }
}

}  // namespace
}  // namespace forge::models

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTDIR [model file ...]\n", argv[0]);
        return 2;
    }
    std::string out = argv[1];
    std::filesystem::create_directories(out);
    for (const forge::models::ModelFile& m : forge::models::ModelCatalogue()) {
        // With only OUTDIR given every model is drawn; otherwise a name must equal the catalogue's
        // file name exactly, extension included.
        bool wanted = argc == 2;
        for (int i = 2; i < argc; ++i) wanted = wanted || m.file == argv[i];
        if (wanted) forge::models::RenderModel(m, out);
    }
    return 0;
}
