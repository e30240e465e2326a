/*
 * Builds models in memory and poses their skeletons. The building methods append groups, bones,
 * animations and keys, and ModelData::Finalize then computes the inverse bind matrices and sorts
 * the keys; it has to run again after bones or keys change. ComputeBonePose turns bind pose,
 * sampled keys and controller values into one model-space matrix per bone, SkinMatrices joins
 * these with the inverse bind matrices, and SkinnedPosition blends a vertex through the result.
 */
#include "model.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "names.h"

namespace eng {

int ModelData::AddGroup(const std::string& name, int texture) {
    MeshGroup group;
    group.name = name;
    group.texture = texture;
    groups.push_back(std::move(group));
    return static_cast<int>(groups.size()) - 1;
}

uint32_t ModelData::AddTriangle(int group, const Vertex& a, const Vertex& b, const Vertex& c) {
    MeshGroup& g = groups.at(static_cast<size_t>(group));
    // Triangles share no vertices: the second triangle of a group takes indices 3, 4, 5 and
    // returns 3.
    uint32_t first = static_cast<uint32_t>(g.vertices.size());
    g.vertices.push_back(a);
    g.vertices.push_back(b);
    g.vertices.push_back(c);
    g.indices.insert(g.indices.end(), {first, first + 1, first + 2});
    return first;
}

int ModelData::AddBone(const std::string& name, int parent, Vector translation, Quat rotation) {
    Bone bone;
    bone.name = name;
    bone.parent = parent;
    bone.translation = translation;
    bone.rotation = rotation;
    bones.push_back(bone);
    // Keeps one channel per bone in every animation, whichever of bones and animations is added
    // first.
    for (Animation& a : animations) a.channels.resize(bones.size());
    return static_cast<int>(bones.size()) - 1;
}

int ModelData::AddAnimation(const std::string& name, float frameCount, float framesPerSpeedSecond) {
    Animation a;
    a.name = name;
    a.frameCount = frameCount;
    a.framesPerSpeedSecond = framesPerSpeedSecond;
    a.channels.resize(bones.size());
    animations.push_back(std::move(a));
    return static_cast<int>(animations.size()) - 1;
}

void ModelData::AddKey(int animation, int bone, const BoneKey& key) {
    Animation& a = animations.at(static_cast<size_t>(animation));
    a.channels.resize(bones.size());
    a.channels.at(static_cast<size_t>(bone)).Add(key);
}

void BoneChannel::Add(const BoneKey& key) {
    // A channel kept short takes its shared values out again for a key of its own.
    if (translations.size() == 1 && frames.size() > 1) translations.resize(frames.size(), translations[0]);
    // With three keys and one shared scale, this makes three scales before the push makes four;
    // otherwise Key would look up key numbers in a list of two.
    if (scales.size() == 1 && frames.size() > 1) scales.resize(frames.size(), scales[0]);
    frames.push_back(key.frame);
    rotations.push_back(key.rotation);
    translations.push_back(key.translation);
    scales.push_back(key.scale);
}

void BoneChannel::Finalize() {
    // Spread out again so that a second Finalize works: the reordering below reads one value per
    // frame.
    if (translations.size() == 1 && frames.size() > 1) translations.resize(frames.size(), translations[0]);
    if (scales.size() == 1 && frames.size() > 1) scales.resize(frames.size(), scales[0]);
    std::vector<size_t> order(frames.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Sorts positions, not keys, so that all four lists can be put in the same order: frames 10,
    // 0, 5 give the order 1, 2, 0.
    std::stable_sort(order.begin(), order.end(), [this](size_t x, size_t y) { return frames[x] < frames[y]; });
    const auto sorted = [&order](const auto& values) {
        std::remove_cvref_t<decltype(values)> out;
        out.reserve(order.size());
        for (size_t i : order) out.push_back(values[i]);
        return out;
    };
    frames = sorted(frames);
    rotations = sorted(rotations);
    translations = sorted(translations);
    scales = sorted(scales);
    // Shared only when every key holds the very same bits (a -0 is not a 0).
    const auto keepOnceIfShared = [](std::vector<Vector>& values) {
        for (const Vector& v : values)
            if (std::memcmp(&v, values.data(), sizeof(Vector)) != 0) return;
        // An empty channel must stay empty: resize(1) would invent a translation, and the next Add
        // would put its own value behind it, where Key(0) does not look.
        if (!values.empty()) values.resize(1);
        values.shrink_to_fit();
    };
    keepOnceIfShared(translations);
    keepOnceIfShared(scales);
    frames.shrink_to_fit();
    rotations.shrink_to_fit();
}

void ModelData::SetController(int index, int bone, Vector axis, float rest, float degreesPerUnit) {
    if (index < 0) return;
    if (controllers.size() <= static_cast<size_t>(index)) controllers.resize(static_cast<size_t>(index) + 1);
    controllers[static_cast<size_t>(index)] = {bone, Normalized(axis), rest, degreesPerUnit};
}

void ModelData::SetPart(int group, int part, int variant) {
    MeshGroup& g = groups.at(static_cast<size_t>(group));
    g.part = part;
    g.variant = variant;
    if (part >= 0) {
        if (partVariants.size() <= static_cast<size_t>(part)) partVariants.resize(static_cast<size_t>(part) + 1, 0);
        // Variants count from 0, so the count is the highest number plus one: variants 0 and 3
        // give 4. It does not shrink when a group moves to a lower variant.
        partVariants[static_cast<size_t>(part)] = std::max(partVariants[static_cast<size_t>(part)], variant + 1);
    }
}

void ModelData::Finalize() {
    std::vector<Mat4> bind;
    // Animation -1 without controller values gives the bind pose. ComputeBonePose does not read
    // inverseBind, so it can run before that is filled.
    ComputeBonePose(*this, -1, 0, {}, &bind);
    for (size_t i = 0; i < bones.size(); ++i) bones[i].inverseBind = Inverse(bind[i]);
    for (Animation& a : animations) {
        a.channels.resize(bones.size());
        for (BoneChannel& keys : a.channels) keys.Finalize();
    }
}

int ModelData::FindAnimation(std::string_view name) const {
    for (size_t i = 0; i < animations.size(); ++i)
        if (SameName(animations[i].name, name)) return static_cast<int>(i);
    return -1;
}

int ModelData::TriangleCount() const {
    int n = 0;
    for (const MeshGroup& g : groups) n += g.TriangleCount();
    return n;
}

namespace {

// Needs sorted frames and at least one key; ComputeBonePose skips empty channels.
BoneKey SampleChannel(const BoneChannel& keys, float frame) {
    if (frame <= keys.frames.front()) return keys.Key(0);
    if (frame >= keys.frames.back()) return keys.Key(keys.size() - 1);
    // The ends are handled above, so next has a key before it. For keys at 0, 10, 20 and frame 15
    // it is 2, and t is 0.5. Of two keys on one inner frame, the later takes over at that frame.
    const size_t next =
        static_cast<size_t>(std::upper_bound(keys.frames.begin(), keys.frames.end(), frame) - keys.frames.begin());
    const BoneKey k1 = keys.Key(next);
    const BoneKey k0 = keys.Key(next - 1);
    float span = k1.frame - k0.frame;
    float t = span > 0 ? (frame - k0.frame) / span : 0;
    BoneKey out;
    out.frame = frame;
    out.translation = k0.translation + (k1.translation - k0.translation) * t;
    out.scale = k0.scale + (k1.scale - k0.scale) * t;
    out.rotation = QuatSlerp(k0.rotation, k1.rotation, t);
    return out;
}

}  // namespace

void ComputeBonePose(const ModelData& model, int animation, float frame,
                     const std::vector<float>& controllerValues, std::vector<Mat4>* out) {
    const size_t n = model.bones.size();
    // Posed many times a frame: the working arrays keep their storage.
    static thread_local std::vector<Vector> t, s;
    static thread_local std::vector<Quat> r;
    t.resize(n);
    s.resize(n);
    r.resize(n);
    // Starting from the bind pose lets a bone without keys keep it, as do all bones when the
    // animation number is out of range.
    for (size_t i = 0; i < n; ++i) {
        t[i] = model.bones[i].translation;
        r[i] = model.bones[i].rotation;
        s[i] = model.bones[i].scale;
    }
    if (animation >= 0 && static_cast<size_t>(animation) < model.animations.size()) {
        const Animation& a = model.animations[static_cast<size_t>(animation)];
        for (size_t i = 0; i < n && i < a.channels.size(); ++i) {
            if (a.channels[i].empty()) continue;
            BoneKey k = SampleChannel(a.channels[i], frame);
            t[i] = k.translation;
            r[i] = k.rotation;
            s[i] = k.scale;
        }
    }
    for (size_t c = 0; c < model.controllers.size() && c < controllerValues.size(); ++c) {
        const BoneController& bc = model.controllers[c];
        // A value of 90 with rest 60 and 0.5 degrees per unit turns by 15 degrees.
        float degrees = (controllerValues[c] - bc.rest) * bc.degreesPerUnit;
        if (bc.bone < 0 || static_cast<size_t>(bc.bone) >= n || degrees == 0) continue;
        float radians = degrees * kPi / 180.0f;
        // The turn stands on the right, so it applies first, about the bone's own axis, and the
        // animated rotation then carries it along.
        r[static_cast<size_t>(bc.bone)] =
            QuatMultiply(r[static_cast<size_t>(bc.bone)], QuatFromAxisAngle(bc.axis, radians));
    }
    out->assign(n, Mat4::Identity());
    for (size_t i = 0; i < n; ++i) {
        Mat4 local = Mat4::FromTRS(t[i], r[i], s[i]);
        // Bones go in index order, so a parent's matrix is ready when its child needs it; a parent
        // number not below the bone's own is treated as no parent.
        int parent = model.bones[i].parent;
        (*out)[i] = parent >= 0 && static_cast<size_t>(parent) < i ? (*out)[static_cast<size_t>(parent)] * local
                                                                     : local;
    }
}

std::vector<Mat4> SkinMatrices(const ModelData& model, const std::vector<Mat4>& boneMatrices) {
    std::vector<Mat4> skin(boneMatrices.size());
    // In the bind pose the two factors cancel and vertices stay put, so what remains is the bone's
    // movement away from that pose.
    for (size_t i = 0; i < boneMatrices.size(); ++i) skin[i] = boneMatrices[i] * model.bones[i].inverseBind;
    return skin;
}

Vector SkinnedPosition(const Vertex& v, const std::vector<Mat4>& skin) {
    Vector sum{0, 0, 0};
    float total = 0;
    for (int i = 0; i < 4; ++i) {
        float w = v.weights[static_cast<size_t>(i)];
        if (w <= 0 || v.bones[static_cast<size_t>(i)] >= skin.size()) continue;
        sum = sum + skin[v.bones[static_cast<size_t>(i)]].TransformPoint(v.position) * w;
        total += w;
    }
    if (total <= 0) return v.position;
    // Dividing by the weights actually used makes up for skipped bones and for sums other than 1:
    // weights 0.5 and 0.25 count as 2/3 and 1/3.
    return sum * (1.0f / total);
}

}  // namespace eng
