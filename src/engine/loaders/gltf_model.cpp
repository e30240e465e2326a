/*
 * Turns a glTF model, binary or text, into the engine's ModelData: bones, triangles grouped by
 * material and part, animation keys and bone controllers. ReadGltfModel loads the bytes under a
 * size limit, lets tinygltf parse them and hands the result to Reader. Reader's steps share its
 * tables and must run in order: node parents first, then the skeleton, whose bone numbers the
 * meshes and animations refer to, then the scene's extras. Numeric data comes in through
 * ReadFloats, which checks an accessor against its buffer; ReadIndices leans on the same checks.
 * Content that is refused is thrown as a Failure from any depth and becomes the error text at a
 * single catch.
 */
#include "loaders/gltf_model.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <tuple>

#include <tiny_gltf.h>

#include "file_bytes.h"

namespace eng {
namespace {

// Not derived from std::exception: the catch in ReadGltfModel takes this type alone, so something
// like std::bad_alloc passes through to the caller.
struct Failure {
    std::string what;
};
[[noreturn]] void Fail(const std::string& what) { throw Failure{what}; }

// ---- Reading accessors ------------------------------------------------------

int Components(int type) {
    // Gives the values per element, with 0 for types the reader has no use for. No caller asks
    // ReadFloats for 0 components, so those types are refused there.
    switch (type) {
        case TINYGLTF_TYPE_SCALAR: return 1;
        case TINYGLTF_TYPE_VEC2: return 2;
        case TINYGLTF_TYPE_VEC3: return 3;
        case TINYGLTF_TYPE_VEC4: return 4;
        case TINYGLTF_TYPE_MAT4: return 16;
        default: return 0;
    }
}

// All elements of an accessor as floats (normalized integers scaled to 0..1).
std::vector<float> ReadFloats(const tinygltf::Model& m, int index, int wantComponents, const char* what) {
    if (index < 0 || static_cast<size_t>(index) >= m.accessors.size()) Fail(std::string(what) + ": no such accessor");
    const tinygltf::Accessor& a = m.accessors[static_cast<size_t>(index)];
    int comps = Components(a.type);
    // This also keeps the division below from dividing by zero, since an unknown type has 0
    // components and stops here.
    if (comps != wantComponents) Fail(std::string(what) + ": wrong element type");
    // Counts, offsets and strides come from the file: bound them before any
    // allocation or arithmetic that they could make overflow.
    constexpr size_t kMostValues = size_t{1} << 24;
    // The limit is divided instead of the count multiplied, so that a huge count can't wrap
    // around. For 4x4 matrices it allows 16777216 / 16 = 1048576 elements.
    if (a.count > kMostValues / static_cast<size_t>(comps)) Fail(std::string(what) + ": too many elements");
    std::vector<float> out(a.count * static_cast<size_t>(comps), 0.0f);
    if (a.bufferView < 0) return out;  // all zeros (sparse accessors are not used by our files)
    if (static_cast<size_t>(a.bufferView) >= m.bufferViews.size()) Fail(std::string(what) + ": no such buffer view");
    const tinygltf::BufferView& v = m.bufferViews[static_cast<size_t>(a.bufferView)];
    if (v.buffer < 0 || static_cast<size_t>(v.buffer) >= m.buffers.size()) Fail(std::string(what) + ": no such buffer");
    const std::vector<unsigned char>& data = m.buffers[static_cast<size_t>(v.buffer)].data;
    size_t size = static_cast<size_t>(tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(a.componentType)));
    if (size == 0 || size > 4) Fail(std::string(what) + ": unknown component type");
    // A stride of 0 means the elements are packed tightly: three floats are then 12 bytes apart.
    size_t stride = v.byteStride ? v.byteStride : size * static_cast<size_t>(comps);
    // Each offset is held to the buffer's size by itself before the two are added, and the stride
    // to 256, so that the sums below stay small enough to compare.
    if (stride > 256 || v.byteOffset > data.size() || a.byteOffset > data.size())
        Fail(std::string(what) + ": data runs past its buffer");
    size_t start = v.byteOffset + a.byteOffset;
    if (a.count > 0) {
        // The last element needs just its own bytes, not a whole stride. Ten positions of 12 bytes
        // at stride 32 end 32 * 9 + 12 = 300 bytes after the start. An empty accessor must skip
        // this, as its count minus one would wrap.
        size_t end = start + stride * (a.count - 1) + size * static_cast<size_t>(comps);
        if (end > data.size() || end > v.byteOffset + v.byteLength) Fail(std::string(what) + ": data runs past its buffer");
    }
    for (size_t i = 0; i < a.count; ++i)
        for (size_t c = 0; c < static_cast<size_t>(comps); ++c) {
            // An element may begin at any byte, so the wider types are copied out with memcpy
            // instead of being read through a cast pointer.
            const unsigned char* p = data.data() + start + i * stride + c * size;
            float f = 0;
            switch (a.componentType) {
                case TINYGLTF_COMPONENT_TYPE_FLOAT: std::memcpy(&f, p, 4); break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: f = *p / (a.normalized ? 255.0f : 1.0f); break;
                case TINYGLTF_COMPONENT_TYPE_BYTE: f = static_cast<float>(static_cast<int8_t>(*p)) / (a.normalized ? 127.0f : 1.0f); break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                    uint16_t s;
                    std::memcpy(&s, p, 2);
                    f = s / (a.normalized ? 65535.0f : 1.0f);
                    break;
                }
                case TINYGLTF_COMPONENT_TYPE_SHORT: {
                    int16_t s;
                    std::memcpy(&s, p, 2);
                    f = s / (a.normalized ? 32767.0f : 1.0f);
                    break;
                }
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
                    uint32_t u;
                    std::memcpy(&u, p, 4);
                    f = static_cast<float>(u);
                    break;
                }
                default: Fail(std::string(what) + ": unknown component type");
            }
            // Later steps count on this: the order test and the search on key times, for instance,
            // give no meaningful result once a NaN is among them.
            if (!std::isfinite(f)) Fail(std::string(what) + ": a value is not a finite number");
            out[i * static_cast<size_t>(comps) + c] = f;
        }
    return out;
}

// Indices exactly as stored (through a float those above 2^24 would round).
std::vector<uint32_t> ReadIndices(const tinygltf::Model& m, int index) {
    // The floats themselves are thrown away; the call is made for its checks and its element
    // count. After it the accessor, view, buffer and range are known to be valid, so the code
    // below uses them without testing again.
    std::vector<float> checked = ReadFloats(m, index, 1, "indices");  // the accessor and its bounds
    const tinygltf::Accessor& a = m.accessors[static_cast<size_t>(index)];
    std::vector<uint32_t> out(checked.size(), 0);
    if (a.bufferView < 0) return out;
    const tinygltf::BufferView& v = m.bufferViews[static_cast<size_t>(a.bufferView)];
    const unsigned char* data = m.buffers[static_cast<size_t>(v.buffer)].data.data();
    size_t size = static_cast<size_t>(tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(a.componentType)));
    size_t stride = v.byteStride ? v.byteStride : size;
    size_t start = v.byteOffset + a.byteOffset;
    for (size_t i = 0; i < a.count; ++i) {
        const unsigned char* p = data + start + i * stride;
        switch (a.componentType) {
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: out[i] = *p; break;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                uint16_t s;
                std::memcpy(&s, p, 2);
                out[i] = s;
                break;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: std::memcpy(&out[i], p, 4); break;
            // ReadFloats lets signed and floating types through, so they have to be refused here.
            default: Fail("indices: not unsigned whole numbers");
        }
    }
    return out;
}

// ---- Transforms ---------------------------------------------------------------

struct Trs {
    // A property that a node leaves out keeps its value from here: no shift, and a scale of 1 on
    // each axis.
    Vector t{0, 0, 0};
    Quat r{};
    Vector s{1, 1, 1};
};

// A full matrix takes precedence over the separate properties. Either way the rotation comes out
// normalized, with x, y, z first and w last.
Trs NodeTrs(const tinygltf::Node& n) {
    Trs out;
    if (n.matrix.size() == 16) {
        // Column-major; split into translation, rotation and scale (no shear).
        const std::vector<double>& m = n.matrix;
        // Column c starts at element c * 4, so the fourth column, the translation, is elements 12
        // to 14.
        out.t = {static_cast<float>(m[12]), static_cast<float>(m[13]), static_cast<float>(m[14])};
        Vector cols[3];
        for (int c = 0; c < 3; ++c) {
            cols[c] = {static_cast<float>(m[c * 4]), static_cast<float>(m[c * 4 + 1]), static_cast<float>(m[c * 4 + 2])};
        }
        out.s = {Length(cols[0]), Length(cols[1]), Length(cols[2])};
        // A column of length zero has no direction, and the step below would divide by its length.
        if (out.s.x <= 0 || out.s.y <= 0 || out.s.z <= 0) Fail("node " + n.name + ": matrix without scale");
        Mat4 rot = Mat4::Identity();
        for (int c = 0; c < 3; ++c) {
            // Dividing each column by its length takes the scale out and leaves the axes of the
            // rotation.
            Vector col = cols[c] * (1.0f / (c == 0 ? out.s.x : c == 1 ? out.s.y : out.s.z));
            rot.m[0][c] = col.x;
            rot.m[1][c] = col.y;
            rot.m[2][c] = col.z;
        }
        // The quaternion is worked out from a component that is well away from zero, because the
        // others are divided by it. The identity has trace 3, so s = 4 and q = (0, 0, 0, 1). A
        // half turn about x has the diagonal 1, -1, -1 and trace -1; the second branch then gets s
        // = 4 and q = (1, 0, 0, 0), where the first would have divided by zero.
        float tr = rot.m[0][0] + rot.m[1][1] + rot.m[2][2];
        Quat q;
        if (tr > 0) {
            float s = std::sqrt(tr + 1) * 2;
            q = {(rot.m[2][1] - rot.m[1][2]) / s, (rot.m[0][2] - rot.m[2][0]) / s, (rot.m[1][0] - rot.m[0][1]) / s, s / 4};
        } else if (rot.m[0][0] > rot.m[1][1] && rot.m[0][0] > rot.m[2][2]) {
            float s = std::sqrt(1 + rot.m[0][0] - rot.m[1][1] - rot.m[2][2]) * 2;
            q = {s / 4, (rot.m[0][1] + rot.m[1][0]) / s, (rot.m[0][2] + rot.m[2][0]) / s, (rot.m[2][1] - rot.m[1][2]) / s};
        } else if (rot.m[1][1] > rot.m[2][2]) {
            float s = std::sqrt(1 + rot.m[1][1] - rot.m[0][0] - rot.m[2][2]) * 2;
            q = {(rot.m[0][1] + rot.m[1][0]) / s, s / 4, (rot.m[1][2] + rot.m[2][1]) / s, (rot.m[0][2] - rot.m[2][0]) / s};
        } else {
            float s = std::sqrt(1 + rot.m[2][2] - rot.m[0][0] - rot.m[1][1]) * 2;
            q = {(rot.m[0][2] + rot.m[2][0]) / s, (rot.m[1][2] + rot.m[2][1]) / s, s / 4, (rot.m[1][0] - rot.m[0][1]) / s};
        }
        out.r = QuatNormalized(q);
        return out;
    }
    // tinygltf leaves these lists empty when the file doesn't give them, so the size tells whether
    // there is a value to take.
    if (n.translation.size() == 3)
        out.t = {static_cast<float>(n.translation[0]), static_cast<float>(n.translation[1]), static_cast<float>(n.translation[2])};
    if (n.rotation.size() == 4)
        out.r = QuatNormalized({static_cast<float>(n.rotation[0]), static_cast<float>(n.rotation[1]),
                                static_cast<float>(n.rotation[2]), static_cast<float>(n.rotation[3])});
    if (n.scale.size() == 3)
        out.s = {static_cast<float>(n.scale[0]), static_cast<float>(n.scale[1]), static_cast<float>(n.scale[2])};
    return out;
}

Mat4 TrsMatrix(const Trs& t) { return Mat4::FromTRS(t.t, t.r, t.s); }

// ---- The model ------------------------------------------------------------------

// Deeper node chains than any model needs are refused, so that walking
// one up stays cheap.
constexpr int kDeepestNode = 1000;

// Serves for one model and one call of Read, since its tables start empty and are appended to. It
// holds a reference to the parsed model and a plain pointer to the result, and both must outlive
// it.
class Reader {
public:
    Reader(const tinygltf::Model& m, ModelData* out) : m_(m), out_(out) {}

    // The order matters. ReadSkeleton and NodeWorld walk the parents found first; vertices and
    // animation channels are matched to the bones; and ReadExtras needs the part counts that
    // ReadMeshes gathers through MeshParts.
    void Read() {
        FindParents();
        ReadSkeleton();
        ReadMeshes();
        ReadAnimations();
        ReadExtras();
        out_->Finalize();
        // The file's own inverse bind matrices are put in after Finalize, so they have the last
        // word. ReadSkeleton has made sure that there is one for each bone. A file without them
        // leaves the bones as Finalize left them.
        if (!inverseBinds_.empty())
            for (size_t i = 0; i < out_->bones.size(); ++i) out_->bones[i].inverseBind = inverseBinds_[i];
    }

private:
    void FindParents() {
        parent_.assign(m_.nodes.size(), -1);
        for (size_t i = 0; i < m_.nodes.size(); ++i)
            for (int c : m_.nodes[i].children) {
                if (c < 0 || static_cast<size_t>(c) >= m_.nodes.size()) Fail("node " + std::to_string(i) + " has a child that does not exist");
                // A tree gives each node one parent at most. A child that the same parent lists
                // twice is caught here too.
                if (parent_[static_cast<size_t>(c)] >= 0) Fail("node " + std::to_string(c) + " has two parents");
                parent_[static_cast<size_t>(c)] = static_cast<int>(i);
            }
        // Each node's depth, walking up from it until a node already
        // measured (or the root): a walk that comes back to itself is a loop.
        constexpr int kUnmeasured = -1, kOnTheWay = -2;
        // For a chain 0 - 1 - 2 walked up from node 2, the way is 2, 1, 0 and the walk ends above
        // the root with below = -1. Going back over the way gives node 0 depth 0, node 1 depth 1
        // and node 2 depth 2. A measured node is not walked through again, so the work grows with
        // the number of nodes, not with their depths.
        std::vector<int> depth(m_.nodes.size(), kUnmeasured);
        std::vector<size_t> way;
        for (size_t i = 0; i < m_.nodes.size(); ++i) {
            way.clear();
            int n = static_cast<int>(i);
            while (n >= 0 && depth[static_cast<size_t>(n)] == kUnmeasured) {
                depth[static_cast<size_t>(n)] = kOnTheWay;
                way.push_back(static_cast<size_t>(n));
                n = parent_[static_cast<size_t>(n)];
            }
            // Earlier walks have replaced their marks by depths, so a mark met here was set by
            // this same walk.
            if (n >= 0 && depth[static_cast<size_t>(n)] == kOnTheWay)
                Fail("the node tree has a loop (through node " + std::to_string(n) + ")");
            int below = n >= 0 ? depth[static_cast<size_t>(n)] : -1;
            for (auto it = way.rbegin(); it != way.rend(); ++it) depth[*it] = ++below;
            // When the way is empty, below is a depth that already passed this test, so the
            // message takes the front of a list that has something in it.
            if (below > kDeepestNode)
                Fail("the node tree is " + std::to_string(below + 1) + " levels deep (node " + std::to_string(way.front()) +
                     "); at most " + std::to_string(kDeepestNode + 1) + " levels are read");
        }
    }

    // A node's place in the world, through every node above it (FindParents
    // has made sure there is no loop and no chain deeper than kDeepestNode).
    Mat4 NodeWorld(int node) const {
        // The parent's matrix stands on the left, so a point goes through the node's own transform
        // first and then through each one above it. A root's own transform is already its place in
        // the world.
        Mat4 local = TrsMatrix(NodeTrs(m_.nodes[static_cast<size_t>(node)]));
        int p = parent_[static_cast<size_t>(node)];
        return p >= 0 ? NodeWorld(p) * local : local;
    }

    void ReadSkeleton() {
        // Without a skin there are no bones and jointOfNode_ stays empty, so ReadAnimations passes
        // over every channel.
        if (m_.skins.empty()) return;
        if (m_.skins.size() > 1) Fail("more than one skin");
        const tinygltf::Skin& skin = m_.skins[0];
        if (skin.joints.empty()) Fail("the skin has no joints");
        // A vertex stores its bone numbers in single bytes, which hold 0 to 255.
        if (skin.joints.size() > 256) Fail("more than 256 joints");
        for (size_t i = 0; i < skin.joints.size(); ++i) {
            int node = skin.joints[i];
            if (node < 0 || static_cast<size_t>(node) >= m_.nodes.size()) Fail("joint " + std::to_string(i) + " is not a node");
            if (jointOfNode_.count(node)) Fail("joint " + std::to_string(i) + " is listed twice");
            // A bone's number is its position in the skin's joint list, which is also how the
            // vertices and the bone controllers name it.
            jointOfNode_[node] = static_cast<int>(i);
        }
        for (size_t i = 0; i < skin.joints.size(); ++i) {
            int node = skin.joints[i];
            const tinygltf::Node& n = m_.nodes[static_cast<size_t>(node)];
            // The nearest ancestor that is a joint; nodes between are folded in.
            int p = parent_[static_cast<size_t>(node)];
            Mat4 between = Mat4::Identity();
            // For a joint below plain nodes A and, under it, B, the walk goes up from B and ends
            // with A * B, the outer one on the left. A joint with no joint above it walks to the
            // root, so every node over it is folded in and its parent bone is -1.
            while (p >= 0 && !jointOfNode_.count(p)) {
                between = TrsMatrix(NodeTrs(m_.nodes[static_cast<size_t>(p)])) * between;
                p = parent_[static_cast<size_t>(p)];
            }
            int parentBone = p >= 0 ? jointOfNode_.at(p) : -1;
            // Parents must have the lower number, so that a single pass over the bones in order
            // meets each parent before its children.
            if (parentBone >= static_cast<int>(i))
                Fail("joint " + std::to_string(i) + " (" + n.name + ") comes before its parent joint " + std::to_string(parentBone));
            Trs t = NodeTrs(n);
            // Kept for ReadAnimations: keys are given in the node's own space and need the same
            // folding as the resting pose.
            folded_.push_back(between);
            Vector pos = between.TransformPoint(t.t);
            Bone b;
            b.name = n.name;
            b.parent = parentBone;
            b.translation = pos;
            b.rotation = t.r;
            b.scale = t.s;
            // A fold that only shifts leaves the rotation exactly as the file has it. Otherwise
            // the fold's rotation goes on the left, as it applies after the joint's own.
            if (!IsIdentityRotation(between)) b.rotation = QuatNormalized(QuatMultiply(RotationOf(between), t.r));
            out_->bones.push_back(b);
        }
        if (skin.inverseBindMatrices >= 0) {
            std::vector<float> ibm = ReadFloats(m_, skin.inverseBindMatrices, 16, "inverse bind matrices");
            // Read takes one of these for each bone by its number, so a shorter list would be read
            // past its end.
            if (ibm.size() != skin.joints.size() * 16) Fail("the inverse bind matrices do not match the joints");
            for (size_t j = 0; j < skin.joints.size(); ++j) {
                Mat4 mat;
                // The file stores columns one after another while Mat4 is addressed by row and
                // column: element 12 goes to row 0, column 3.
                for (int c = 0; c < 4; ++c)
                    for (int r = 0; r < 4; ++r) mat.m[r][c] = ibm[j * 16 + static_cast<size_t>(c * 4 + r)];
                inverseBinds_.push_back(mat);
            }
        }
    }

    // Looks at the upper 3x3 part only. A shift doesn't matter to the answer, but a scale makes it
    // false just as a turn does.
    static bool IsIdentityRotation(const Mat4& m) {
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                if (std::fabs(m.m[r][c] - (r == c ? 1.0f : 0.0f)) > 1e-6f) return false;
        return true;
    }
    // Wraps the matrix in a node of its own so that NodeTrs takes the rotation out the same way as
    // for a node from the file. It therefore also fails on a column without length.
    static Quat RotationOf(const Mat4& m) {
        tinygltf::Node n;
        n.matrix.resize(16);
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) n.matrix[static_cast<size_t>(c * 4 + r)] = m.m[r][c];
        return NodeTrs(n).r;
    }

    // Part and variant of every mesh, from the scene's partModels.
    std::map<int, std::pair<int, int>> MeshParts() {
        // Goes from mesh number to part and variant, both counted from 0. If entry 1 has the
        // variants [[4], [5, 6]], mesh 4 gets (1, 0) and meshes 5 and 6 get (1, 1). Meshes that
        // aren't listed are missing from the map, and ReadMeshes gives them part -1.
        std::map<int, std::pair<int, int>> parts;
        const tinygltf::Value* list = SceneExtra("partModels");
        if (!list) return parts;
        if (!list->IsArray()) Fail("partModels is not a list");
        for (size_t p = 0; p < list->ArrayLen(); ++p) {
            const tinygltf::Value& part = list->Get(static_cast<int>(p));
            if (!part.IsObject() || !part.Has("variants") || !part.Get("variants").IsArray())
                Fail("partModels entry " + std::to_string(p) + " has no list of variants");
            const tinygltf::Value& variants = part.Get("variants");
            for (size_t v = 0; v < variants.ArrayLen(); ++v) {
                const tinygltf::Value& meshes = variants.Get(static_cast<int>(v));
                // The empty variant still uses up its number, so the variants after it keep
                // theirs.
                if (meshes.Type() == tinygltf::NULL_TYPE) continue;  // an empty variant, as some writers store it
                if (!meshes.IsArray()) Fail("partModels entry " + std::to_string(p) + ": a variant is not a list of meshes");
                for (size_t k = 0; k < meshes.ArrayLen(); ++k) {
                    const tinygltf::Value& mesh = meshes.Get(static_cast<int>(k));
                    if (!mesh.IsNumber() && !mesh.IsInt()) Fail("partModels: a mesh number is not a number");
                    int index = static_cast<int>(mesh.GetNumberAsDouble());
                    if (index < 0 || static_cast<size_t>(index) >= m_.meshes.size())
                        Fail("partModels: mesh " + std::to_string(index) + " does not exist");
                    // The map holds one place per mesh. Naming a mesh twice in the same variant is
                    // refused as well.
                    if (parts.count(index)) Fail("partModels: mesh " + std::to_string(index) + " is in two variants");
                    parts[index] = {static_cast<int>(p), static_cast<int>(v)};
                }
            }
            partCount_ = static_cast<int>(p) + 1;
            int count = static_cast<int>(variants.ArrayLen());
            if (part.Has("variantCount")) {
                const tinygltf::Value& c = part.Get("variantCount");
                if (!c.IsNumber() && !c.IsInt()) Fail("partModels entry " + std::to_string(p) + ": variantCount is not a number");
                // A stated count can raise the number of variants but not lower it: with 3 listed,
                // 5 gives 5 and 2 gives 3.
                count = std::max(count, static_cast<int>(c.GetNumberAsDouble()));
            }
            // One count is added for every part, so that the list can be indexed by part number in
            // ReadExtras.
            variantCounts_.push_back(count);
        }
        return parts;
    }

    int GroupFor(int material, std::pair<int, int> part) {
        if (material < 0) material = 0;  // glTF's default material: the first slot
        // Triangles share a group only when material, part and variant all agree. If material 2 is
        // used first by a mesh outside the parts and then by variant 1 of part 0, the first gets
        // group 2 and the second a new group behind the slots.
        auto key = std::make_tuple(material, part.first, part.second);
        auto found = groupOf_.find(key);
        if (found != groupOf_.end()) return found->second;
        // The first group of a slot is the slot's own (group n is texture slot n).
        int g;
        if (material >= 0 && !slotClaimed_[static_cast<size_t>(material)]) {
            g = material;
            slotClaimed_[static_cast<size_t>(material)] = true;
        } else {
            g = out_->AddGroup(material >= 0 ? m_.materials[static_cast<size_t>(material)].name : "default");
        }
        // A group outside the parts has part -1 and is not assigned to any.
        if (part.first >= 0) out_->SetPart(g, part.first, part.second);
        groupOf_[key] = g;
        return g;
    }

    void ReadMeshes() {
        // One group per material is made before any triangle is read, so that the groups start out
        // in the order of the materials. There is at least one, for meshes in a file that has no
        // materials.
        size_t slots = std::max<size_t>(1, m_.materials.size());
        for (size_t i = 0; i < slots; ++i) out_->AddGroup(i < m_.materials.size() ? m_.materials[i].name : "default");
        slotClaimed_.assign(slots, false);
        std::map<int, std::pair<int, int>> parts = MeshParts();
        int scene = m_.defaultScene >= 0 ? m_.defaultScene : 0;
        if (m_.scenes.empty()) Fail("the file has no scene");
        if (static_cast<size_t>(scene) >= m_.scenes.size()) Fail("the default scene does not exist");
        // Only nodes reached from the chosen scene are read. The last one pushed is visited first,
        // and that order decides which part or variant gets a material's own group.
        std::vector<int> stack(m_.scenes[static_cast<size_t>(scene)].nodes.begin(), m_.scenes[static_cast<size_t>(scene)].nodes.end());
        std::set<int> seen;
        size_t triangles = 0;
        while (!stack.empty()) {
            int node = stack.back();
            stack.pop_back();
            if (node < 0 || static_cast<size_t>(node) >= m_.nodes.size()) Fail("the scene names a node that does not exist");
            // A scene may name a node that is also the child of another; its triangles must not be
            // added twice.
            if (!seen.insert(node).second) continue;
            const tinygltf::Node& n = m_.nodes[static_cast<size_t>(node)];
            for (int c : n.children) stack.push_back(c);
            if (n.mesh < 0) continue;
            if (static_cast<size_t>(n.mesh) >= m_.meshes.size()) Fail("node " + n.name + " names a mesh that does not exist");
            bool skinned = n.skin >= 0;
            if (skinned && n.skin != 0) Fail("node " + n.name + " uses a skin that does not exist");
            // The bones place a skinned mesh, so its node's own transform is left out. A rigid
            // mesh has no bones to move it, so its place in the world is worked into the vertices.
            Mat4 place = skinned ? Mat4::Identity() : NodeWorld(node);
            std::pair<int, int> part = parts.count(n.mesh) ? parts.at(n.mesh) : std::make_pair(-1, 0);
            for (const tinygltf::Primitive& prim : m_.meshes[static_cast<size_t>(n.mesh)].primitives)
                triangles += ReadPrimitive(prim, skinned, place, part);
        }
        if (triangles == 0) Fail("the file has no triangles");
    }

    size_t ReadPrimitive(const tinygltf::Primitive& prim, bool skinned, const Mat4& place, std::pair<int, int> part) {
        // A mode of -1 is tinygltf's starting value, and is taken as glTF's default, triangles.
        if (prim.mode != TINYGLTF_MODE_TRIANGLES && prim.mode != -1) Fail("only triangle lists are supported");
        // Answers -1 for an attribute that is missing, which is no valid accessor number.
        auto attr = [&](const char* name) {
            auto it = prim.attributes.find(name);
            return it == prim.attributes.end() ? -1 : it->second;
        };
        if (attr("POSITION") < 0) Fail("a mesh has no positions");
        // A negative number passes: it means that no material is named, and GroupFor sends it to
        // the first slot.
        if (prim.material >= static_cast<int>(m_.materials.size())) Fail("a mesh names a material that does not exist");
        std::vector<float> pos = ReadFloats(m_, attr("POSITION"), 3, "positions");
        size_t count = pos.size() / 3;
        std::vector<float> nrm, uv, joints, weights;
        if (attr("NORMAL") >= 0) nrm = ReadFloats(m_, attr("NORMAL"), 3, "normals");
        if (attr("TEXCOORD_0") >= 0) uv = ReadFloats(m_, attr("TEXCOORD_0"), 2, "texture coordinates");
        // Joints and weights are of use only together, and only on a node with a skin. Otherwise
        // the vertices keep their default binding.
        if (skinned && attr("JOINTS_0") >= 0 && attr("WEIGHTS_0") >= 0) {
            joints = ReadFloats(m_, attr("JOINTS_0"), 4, "joints");
            weights = ReadFloats(m_, attr("WEIGHTS_0"), 4, "weights");
        }
        if ((!nrm.empty() && nrm.size() != count * 3) || (!uv.empty() && uv.size() != count * 2) ||
            (!joints.empty() && (joints.size() != count * 4 || weights.size() != count * 4)))
            Fail("a mesh's attributes have different lengths");
        std::vector<uint32_t> indices;
        if (prim.indices >= 0) {
            indices = ReadIndices(m_, prim.indices);
        } else {
            // Without an index list the vertices are used in order, three to a triangle.
            for (uint32_t i = 0; i < count; ++i) indices.push_back(i);
        }
        if (indices.size() % 3) Fail("a triangle list whose length is not a multiple of 3");
        std::vector<Vertex> verts(count);
        size_t boneCount = out_->bones.size();
        for (size_t i = 0; i < count; ++i) {
            Vertex& v = verts[i];
            v.position = place.TransformPoint({pos[i * 3], pos[i * 3 + 1], pos[i * 3 + 2]});
            // The node's scale may change the length of a normal, so it is made unit length again.
            if (!nrm.empty()) v.normal = Normalized(place.TransformDirection({nrm[i * 3], nrm[i * 3 + 1], nrm[i * 3 + 2]}));
            if (!uv.empty()) {
                v.u = uv[i * 2];
                v.v = uv[i * 2 + 1];
            }
            if (!joints.empty()) {
                for (size_t k = 0; k < 4; ++k) {
                    float w = weights[i * 4 + k];
                    size_t j = static_cast<size_t>(joints[i * 4 + k]);
                    // An unused influence may carry whatever joint number the writer left there,
                    // so it is skipped before the number is checked. Weights that count are kept
                    // as they are, without scaling them to add up to 1.
                    if (w <= 0) continue;
                    if (j >= boneCount) Fail("a vertex is bound to joint " + std::to_string(j) + ", which does not exist");
                    // The number fits in a byte because ReadSkeleton allows no more than 256
                    // joints.
                    v.bones[k] = static_cast<uint8_t>(j);
                    v.weights[k] = w;
                }
            }
        }
        int g = GroupFor(prim.material, part);
        for (size_t t = 0; t + 2 < indices.size(); t += 3) {
            // All three corners are checked before any is used to index the vertices.
            for (size_t k = 0; k < 3; ++k)
                if (indices[t + k] >= count) Fail("a triangle uses a vertex that does not exist");
            out_->AddTriangle(g, verts[indices[t]], verts[indices[t + 1]], verts[indices[t + 2]]);
        }
        return indices.size() / 3;
    }

    // Value of an animation sampler at a time (linear; rotations normalized lerp).
    static std::vector<float> Sample(const std::vector<float>& times, const std::vector<float>& values, size_t comps,
                                     bool cubic, float time) {
        // A cubic key stores an incoming tangent, the value and an outgoing tangent. For
        // translations the stride is 9 and the offset 3, so the value of key 2 is at 21 to 23. The
        // tangents are not used.
        size_t stride = cubic ? comps * 3 : comps;
        size_t offset = cubic ? comps : 0;  // the value of a cubic key sits between its tangents
        auto at = [&](size_t k) {
            return std::vector<float>(values.begin() + static_cast<long>(k * stride + offset),
                                      values.begin() + static_cast<long>(k * stride + offset + comps));
        };
        // Outside the keys the nearest one holds. Both lines need at least one key, which
        // ReadAnimations has checked.
        if (time <= times.front()) return at(0);
        if (time >= times.back()) return at(times.size() - 1);
        // Finds the first key after the time; the returns above make sure that there is one and
        // that another lies before it. With keys at 0, 0.5 and 1 and a time of 0.6, k is 2 and f
        // is 0.1 / 0.5 = 0.2.
        size_t k = static_cast<size_t>(std::upper_bound(times.begin(), times.end(), time) - times.begin());
        float t0 = times[k - 1], t1 = times[k];
        float f = t1 > t0 ? (time - t0) / (t1 - t0) : 0;
        std::vector<float> a = at(k - 1), b = at(k);
        // Four values are always a rotation here. A quaternion and its negative turn the same way,
        // so one end is flipped when the two point apart, to blend along the shorter arc. From (0,
        // 0, 0, 1) to (0, 0, 0, -1) nothing moves. The caller normalizes the result.
        if (comps == 4) {
            float dot = a[0] * b[0] + a[1] * b[1] + a[2] * b[2] + a[3] * b[3];
            if (dot < 0)
                for (float& x : b) x = -x;
        }
        for (size_t c = 0; c < comps; ++c) a[c] += (b[c] - a[c]) * f;
        return a;
    }

    void ReadAnimations() {
        for (size_t ai = 0; ai < m_.animations.size(); ++ai) {
            const tinygltf::Animation& anim = m_.animations[ai];
            std::string name = anim.name.empty() ? "animation" + std::to_string(ai) : anim.name;
            // Key times are in seconds and the engine's keys in frames; this rate converts them
            // when the file gives no other.
            float fps = 30;
            if (anim.extras.Has("fps")) {
                const tinygltf::Value& v = anim.extras.Get("fps");
                if (!v.IsNumber() && !v.IsInt()) Fail("animation " + name + ": fps is not a number");
                fps = static_cast<float>(v.GetNumberAsDouble());
                // Written as a negated test so that NaN is refused too.
                if (!(fps > 0) || !std::isfinite(fps)) Fail("animation " + name + ": fps must be above 0");
            }
            // Per bone: channel data for translation, rotation, scale.
            struct Channel {
                std::vector<float> times, values;
                bool cubic = false;
            };
            std::map<int, std::array<Channel, 3>> bones;
            float lastTime = 0;
            for (const tinygltf::AnimationChannel& ch : anim.channels) {
                auto joint = jointOfNode_.find(ch.target_node);
                if (joint == jointOfNode_.end()) continue;  // animates a node that is not a joint
                int slot = ch.target_path == "translation" ? 0 : ch.target_path == "rotation" ? 1 : ch.target_path == "scale" ? 2 : -1;
                if (slot < 0) continue;  // morph weights are not used
                if (ch.sampler < 0 || static_cast<size_t>(ch.sampler) >= anim.samplers.size())
                    Fail("animation " + name + ": a channel names a sampler that does not exist");
                const tinygltf::AnimationSampler& s = anim.samplers[static_cast<size_t>(ch.sampler)];
                // If two channels drive the same property of the same joint, the later one
                // replaces the earlier.
                Channel& c = bones[joint->second][static_cast<size_t>(slot)];
                c.times = ReadFloats(m_, s.input, 1, "key times");
                size_t comps = slot == 1 ? 4 : 3;
                c.values = ReadFloats(m_, s.output, static_cast<int>(comps), "key values");
                c.cubic = s.interpolation == "CUBICSPLINE";
                if (c.times.empty()) Fail("animation " + name + ": a channel has no keys");
                // Sample searches the times by halving and needs them in order. Equal times are
                // allowed.
                if (!std::is_sorted(c.times.begin(), c.times.end())) Fail("animation " + name + ": key times go backwards");
                if (c.values.size() != c.times.size() * comps * (c.cubic ? 3 : 1))
                    Fail("animation " + name + ": key times and values do not match");
                lastTime = std::max(lastTime, c.times.back());
            }
            // A last key at 2 seconds and 30 frames per second makes 60 frames. A length in the
            // extras replaces this figure, so an animation can run on after its last key.
            float frames = std::round(lastTime * fps);
            if (anim.extras.Has("frames")) {
                const tinygltf::Value& v = anim.extras.Get("frames");
                if (!v.IsNumber() && !v.IsInt()) Fail("animation " + name + ": frames is not a number");
                frames = static_cast<float>(v.GetNumberAsDouble());
            }
            // An animation that moves no joint has a last time of 0, so it is accepted only if its
            // extras give a length.
            if (!(frames >= 1) || !std::isfinite(frames)) Fail("animation " + name + ": it must be at least one frame long");
            int a = out_->AddAnimation(name, frames, 1);
            out_->animations[static_cast<size_t>(a)].fps = fps;
            for (auto& [bone, channels] : bones) {
                // A key holds translation, rotation and scale together, so the bone gets one at
                // every time at which any of the three has one. With translation keys at 0 and 1
                // and rotation keys at 0, 0.5 and 1 there are three, and the middle translation is
                // sampled halfway.
                std::set<float> times;
                for (const Channel& c : channels) times.insert(c.times.begin(), c.times.end());
                const Bone& b = out_->bones[static_cast<size_t>(bone)];
                const Mat4& fold = folded_[static_cast<size_t>(bone)];
                bool plain = IsIdentityRotation(fold);
                for (float t : times) {
                    BoneKey k;
                    // The frame isn't rounded: 0.05 seconds at 30 frames per second is frame 1.5.
                    k.frame = t * fps;
                    // Properties without a channel keep the bone's resting values, which already
                    // include the fold.
                    k.translation = b.translation;
                    k.rotation = b.rotation;
                    k.scale = b.scale;
                    if (!channels[0].times.empty()) {
                        std::vector<float> v = Sample(channels[0].times, channels[0].values, 3, channels[0].cubic, t);
                        // Sampled values are relative to the joint's own node, so they go through
                        // the fold just as the resting pose did.
                        k.translation = fold.TransformPoint({v[0], v[1], v[2]});
                    }
                    if (!channels[1].times.empty()) {
                        std::vector<float> v = Sample(channels[1].times, channels[1].values, 4, channels[1].cubic, t);
                        k.rotation = QuatNormalized({v[0], v[1], v[2], v[3]});
                        if (!plain) k.rotation = QuatNormalized(QuatMultiply(RotationOf(fold), k.rotation));
                    }
                    if (!channels[2].times.empty()) {
                        std::vector<float> v = Sample(channels[2].times, channels[2].values, 3, channels[2].cubic, t);
                        k.scale = {v[0], v[1], v[2]};
                    }
                    out_->AddKey(a, bone, k);
                }
            }
        }
    }

    // Picks the scene as ReadMeshes does, but takes a missing scene or key as nothing to read
    // instead of an error. The pointer leads into the parsed model and lasts as long as that does.
    const tinygltf::Value* SceneExtra(const char* key) const {
        int scene = m_.defaultScene >= 0 ? m_.defaultScene : 0;
        if (m_.scenes.empty() || static_cast<size_t>(scene) >= m_.scenes.size()) return nullptr;
        const tinygltf::Value& extras = m_.scenes[static_cast<size_t>(scene)].extras;
        if (!extras.IsObject() || !extras.Has(key)) return nullptr;
        return &extras.Get(key);
    }

    // The fallback covers only a key that is absent. One that is present but isn't a finite number
    // is an error.
    static float Number(const tinygltf::Value& o, const char* key, float fallback, const std::string& where) {
        if (!o.Has(key)) return fallback;
        const tinygltf::Value& v = o.Get(key);
        if (!v.IsNumber() && !v.IsInt()) Fail(where + ": " + key + " is not a number");
        float f = static_cast<float>(v.GetNumberAsDouble());
        if (!std::isfinite(f)) Fail(where + ": " + key + " is not a finite number");
        return f;
    }

    void ReadExtras() {
        if (const tinygltf::Value* list = SceneExtra("boneControllers")) {
            if (!list->IsArray()) Fail("boneControllers is not a list");
            for (size_t i = 0; i < list->ArrayLen(); ++i) {
                const tinygltf::Value& c = list->Get(static_cast<int>(i));
                std::string where = "bone controller " + std::to_string(i);
                if (!c.IsObject()) Fail(where + " is not an object");
                // A missing joint becomes -1 and is refused by the next test, so this key is
                // required while the others have defaults.
                int joint = static_cast<int>(Number(c, "joint", -1, where));
                if (joint < 0 || static_cast<size_t>(joint) >= out_->bones.size()) Fail(where + " names a joint that does not exist");
                Vector axis{1, 0, 0};
                if (c.Has("axis")) {
                    const tinygltf::Value& a = c.Get("axis");
                    if (!a.IsArray() || a.ArrayLen() != 3) Fail(where + ": axis is not three numbers");
                    float xyz[3];
                    for (int k = 0; k < 3; ++k) {
                        if (!a.Get(k).IsNumber() && !a.Get(k).IsInt()) Fail(where + ": axis is not three numbers");
                        xyz[k] = static_cast<float>(a.Get(k).GetNumberAsDouble());
                    }
                    axis = {xyz[0], xyz[1], xyz[2]};
                    // An axis of zeros gives no direction to turn about. Any other length is
                    // passed on as it is.
                    if (!(Length(axis) > 0)) Fail(where + ": the axis has no length");
                }
                out_->SetController(static_cast<int>(i), joint, axis, Number(c, "rest", 0, where),
                                    Number(c, "degreesPerUnit", 1, where));
            }
        }
        // Parts without meshes still count, so SetPartModel can address them.
        for (int p = 0; p < partCount_; ++p) {
            // The list is only ever made longer, and below each count only raised, so what the
            // groups have already set is kept. A part that has groups up to variant 1 but states 4
            // variants ends with 4.
            if (out_->partVariants.size() <= static_cast<size_t>(p)) out_->partVariants.resize(static_cast<size_t>(p) + 1, 0);
            out_->partVariants[static_cast<size_t>(p)] =
                std::max(out_->partVariants[static_cast<size_t>(p)], variantCounts_[static_cast<size_t>(p)]);
        }
    }

    const tinygltf::Model& m_;
    ModelData* out_;
    // The node above each node, or -1 for a root.
    std::vector<int> parent_;
    // From node number to bone number; nodes that aren't joints are absent.
    std::map<int, int> jointOfNode_;
    // For each bone, the combined transform of the nodes between it and its parent bone, or the
    // identity if there are none.
    std::vector<Mat4> folded_;
    // Stays empty when the skin has no such matrices, which Read takes as the sign to leave the
    // bones alone.
    std::vector<Mat4> inverseBinds_;
    std::map<std::tuple<int, int, int>, int> groupOf_;
    // Tells for each material slot whether a combination of part and variant has already taken the
    // slot's own group.
    std::vector<bool> slotClaimed_;
    int partCount_ = 0;
    std::vector<int> variantCounts_;
};

// The shift by 20 counts in MiB: 256 MiB for text, and below that 1 GiB for binary.
constexpr size_t kMostTextModelBytes = size_t{256} << 20;
constexpr size_t kMostBinaryModelBytes = size_t{1} << 30;

// The whole length a GLB file's header gives (its bytes 8 to 11).
uint32_t GlbDeclaredLength(const std::vector<unsigned char>& head) {
    // The bytes stand lowest first: 0x10, 0x02, 0, 0 is 0x210 = 528. The caller must have at least
    // 12 bytes.
    return static_cast<uint32_t>(head[8]) | static_cast<uint32_t>(head[9]) << 8 |
           static_cast<uint32_t>(head[10]) << 16 | static_cast<uint32_t>(head[11]) << 24;
}

bool NoImages(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*) {
    return true;  // pictures come from the game's texture catalogue, never from model files
}

}  // namespace

std::shared_ptr<ModelData> ReadGltfModel(const std::string& path, std::string* error) {
    // A binary model says in its header how long it is; a text one may be
    // as long as a text model reasonably gets.
    std::vector<unsigned char> bytes;
    size_t limit = kMostTextModelBytes;
    // Twelve bytes are a GLB header: the mark, the version and the length. A file that is shorter
    // or has another mark keeps the limit for text.
    FileRead read = ReadFileHead(path, &bytes, 12);
    if (read == FileRead::kRead && bytes.size() >= 12 && std::memcmp(bytes.data(), "glTF", 4) == 0)
        limit = std::min<size_t>(GlbDeclaredLength(bytes), kMostBinaryModelBytes);
    // If reading the head failed, the whole file isn't tried, and that first outcome is the one
    // reported below.
    if (read == FileRead::kRead) read = ReadFileBytes(path, &bytes, limit);
    if (read != FileRead::kRead) {
        *error = "it " + FileReadProblem(read, path, limit);
        return nullptr;
    }
    // The test on the first byte further down needs one to be there.
    if (bytes.empty()) {
        *error = "the file is empty";
        return nullptr;
    }
    tinygltf::TinyGLTF gltf;
    gltf.SetImageLoader(NoImages, nullptr);
    tinygltf::Model m;
    std::string err, warn;
    // Buffers that a model names by relative path are looked for in its own folder.
    std::string base = std::filesystem::path(path).parent_path().string();
    bool ok;
    // The content decides between binary and text, not the file's extension.
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "glTF", 4) == 0) {
        ok = gltf.LoadBinaryFromMemory(&m, &err, &warn, bytes.data(), static_cast<unsigned int>(bytes.size()), base);
    } else if (bytes[0] == '{' || bytes[0] == ' ' || bytes[0] == '\n' || bytes[0] == '\r' || bytes[0] == '\t' ||
               bytes[0] == 0xEF) {
        // Text may start with the opening brace, with white space or with 0xEF, the first byte of
        // a UTF-8 byte order mark.
        ok = gltf.LoadASCIIFromString(&m, &err, &warn, reinterpret_cast<const char*>(bytes.data()),
                                      static_cast<unsigned int>(bytes.size()), base);
    } else {
        *error = "it is not a glTF model (neither a GLB nor glTF text)";
        return nullptr;
    }
    if (!ok) {
        *error = "it is not valid glTF: " + (err.empty() ? std::string("unknown error") : err);
        return nullptr;
    }
    // The model is handed out only after a complete read. A Failure halfway drops it, so the
    // caller gets null and the message, not a partly filled model.
    auto model = std::make_shared<ModelData>();
    try {
        Reader(m, model.get()).Read();
    } catch (const Failure& f) {
        *error = f.what;
        return nullptr;
    }
    return model;
}

}  // namespace eng
