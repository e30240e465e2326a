// Writes a Recipe as glTF 2.0 binary with the game's extras (see docs/formats.md).
#include <algorithm>
#include <cfloat>
#include <cstring>
#include <fstream>
#include <map>

#include <tiny_gltf.h>

#include "recipe.h"

namespace forge::models {
namespace {

// Packs all data into the model's buffer 0, which the constructor adds, so one Buffers serves one
// model and has to be made before anything is stored. It keeps only a pointer, so the model must
// outlive it.
class Buffers {
public:
    explicit Buffers(tinygltf::Model* m) : m_(m) {
        m_->buffers.emplace_back();
    }
    // Appends raw data as a buffer view and returns an accessor index.
    int Add(const void* data, size_t bytes, int componentType, int type, size_t count,
            int target, std::vector<double> min = {}, std::vector<double> max = {}) {
        // Each view starts at a multiple of 4, since glTF wants accessors aligned to their
        // component size. With 10 bytes stored, two zeros go in and the new data starts at 12; the
        // padding is not part of the new view's byteLength.
        auto& buf = m_->buffers[0].data;
        while (buf.size() % 4) buf.push_back(0);
        size_t offset = buf.size();
        buf.resize(offset + bytes);
        std::memcpy(buf.data() + offset, data, bytes);
        tinygltf::BufferView view;
        view.buffer = 0;
        view.byteOffset = offset;
        view.byteLength = bytes;
        // A target of 0 stands for none: keyframes and inverse bind matrices are neither vertex
        // attributes nor indices.
        if (target) view.target = target;
        m_->bufferViews.push_back(view);
        tinygltf::Accessor acc;
        acc.bufferView = static_cast<int>(m_->bufferViews.size()) - 1;
        acc.componentType = componentType;
        acc.type = type;
        acc.count = count;
        acc.minValues = std::move(min);
        acc.maxValues = std::move(max);
        m_->accessors.push_back(acc);
        return static_cast<int>(m_->accessors.size()) - 1;
    }
    // count is in elements, not floats: 12 floats of 3 components make 4. bounds adds the min and
    // max of each component, which glTF requires for POSITION and for animation times.
    int Floats(const std::vector<float>& v, int type, int components, int target = 0, bool bounds = false) {
        std::vector<double> mn, mx;
        size_t count = v.size() / static_cast<size_t>(components);
        if (bounds) {
            mn.assign(static_cast<size_t>(components), DBL_MAX);
            mx.assign(static_cast<size_t>(components), -DBL_MAX);
            for (size_t i = 0; i < count; ++i)
                for (size_t c = 0; c < static_cast<size_t>(components); ++c) {
                    double x = v[i * static_cast<size_t>(components) + c];
                    mn[c] = std::min(mn[c], x);
                    mx[c] = std::max(mx[c], x);
                }
        }
        return Add(v.data(), v.size() * sizeof(float), TINYGLTF_COMPONENT_TYPE_FLOAT, type, count, target, mn, mx);
    }

private:
    tinygltf::Model* m_;
};

tinygltf::Value Num(double d) { return tinygltf::Value(d); }
tinygltf::Value Int(int i) { return tinygltf::Value(i); }
tinygltf::Value Arr(std::vector<tinygltf::Value> v) { return tinygltf::Value(std::move(v)); }
tinygltf::Value Vec3(V3 v) { return Arr({Num(v.x), Num(v.y), Num(v.z)}); }

// Turns each part into one mesh with a single primitive, and one node at the scene's root. Nothing
// else adds meshes, so a mesh's number is its part's place in r.parts. A skin of -1 leaves out
// joints and weights.
void AddMeshes(const Recipe& r, tinygltf::Model* m, Buffers* b, int skin) {
    for (const Part& part : r.parts) {
        std::vector<float> pos, nrm, uv, weights;
        std::vector<uint16_t> joints;
        for (const Vert& v : part.verts) {
            pos.insert(pos.end(), {v.p.x, v.p.y, v.p.z});
            nrm.insert(nrm.end(), {v.n.x, v.n.y, v.n.z});
            uv.insert(uv.end(), {v.u, v.v});
            if (skin >= 0) {
                // A negative joint2 means the vertex hangs on one joint: the second slot then gets
                // joint 0 at weight 0. The weights sum to 1 either way, for example 0.7, 0.3, 0, 0
                // for a w2 of 0.3.
                uint16_t j2 = static_cast<uint16_t>(v.joint2 >= 0 ? v.joint2 : 0);
                float w2 = v.joint2 >= 0 ? v.w2 : 0;
                joints.insert(joints.end(), {static_cast<uint16_t>(v.joint), j2, 0, 0});
                weights.insert(weights.end(), {1 - w2, w2, 0, 0});
            }
        }
        tinygltf::Primitive prim;
        prim.mode = TINYGLTF_MODE_TRIANGLES;
        prim.material = part.material;
        prim.attributes["POSITION"] = b->Floats(pos, TINYGLTF_TYPE_VEC3, 3, TINYGLTF_TARGET_ARRAY_BUFFER, true);
        prim.attributes["NORMAL"] = b->Floats(nrm, TINYGLTF_TYPE_VEC3, 3, TINYGLTF_TARGET_ARRAY_BUFFER);
        prim.attributes["TEXCOORD_0"] = b->Floats(uv, TINYGLTF_TYPE_VEC2, 2, TINYGLTF_TARGET_ARRAY_BUFFER);
        if (skin >= 0) {
            prim.attributes["JOINTS_0"] = b->Add(joints.data(), joints.size() * 2, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT,
                                                 TINYGLTF_TYPE_VEC4, part.verts.size(), TINYGLTF_TARGET_ARRAY_BUFFER);
            prim.attributes["WEIGHTS_0"] = b->Floats(weights, TINYGLTF_TYPE_VEC4, 4, TINYGLTF_TARGET_ARRAY_BUFFER);
        }
        // The factor 4 and UNSIGNED_INT must both match the element size of part.indices.
        prim.indices = b->Add(part.indices.data(), part.indices.size() * 4, TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT,
                              TINYGLTF_TYPE_SCALAR, part.indices.size(), TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
        tinygltf::Mesh mesh;
        mesh.name = part.name;
        mesh.primitives.push_back(prim);
        m->meshes.push_back(mesh);
        tinygltf::Node node;
        node.name = part.name;
        node.mesh = static_cast<int>(m->meshes.size()) - 1;
        if (skin >= 0) node.skin = skin;
        m->nodes.push_back(node);
        m->scenes[0].nodes.push_back(static_cast<int>(m->nodes.size()) - 1);
    }
}

// Each joint gets two channels, and all channels of a clip share one list of times. Joint j is
// node firstJointNode + j, so the joint nodes must lie in a row in the order of r.joints, and each
// key must hold a pose for every joint.
void AddAnimations(const Recipe& r, tinygltf::Model* m, Buffers* b, int firstJointNode) {
    for (const Clip& clip : r.clips) {
        tinygltf::Animation anim;
        anim.name = clip.name;
        std::vector<float> times;
        // Frames become seconds: frame 15 at 30 fps is 0.5.
        for (int f : clip.keyFrames) times.push_back(static_cast<float>(f) / clip.fps);
        int input = b->Floats(times, TINYGLTF_TYPE_SCALAR, 1, 0, true);
        for (size_t j = 0; j < r.joints.size(); ++j) {
            std::vector<float> t, q;
            Q prev;
            for (size_t k = 0; k < clip.keys.size(); ++k) {
                const JointPose& p = clip.keys[k][j];
                Q rot = p.r;
                // q and -q are the same rotation, but a blend between opposite signs can go the
                // long way round. After (0, 0, 0, 1), a key of (0, 0, 0, -1) is written as (0, 0,
                // 0, 1). prev keeps the sign as written, so the next key is compared with what is
                // in the file.
                if (k > 0 && QDot(prev, rot) < 0) rot = {-rot.x, -rot.y, -rot.z, -rot.w};  // shortest arc
                prev = rot;
                t.insert(t.end(), {p.t.x, p.t.y, p.t.z});
                q.insert(q.end(), {rot.x, rot.y, rot.z, rot.w});
            }
            const char* paths[2] = {"translation", "rotation"};
            int outputs[2] = {b->Floats(t, TINYGLTF_TYPE_VEC3, 3), b->Floats(q, TINYGLTF_TYPE_VEC4, 4)};
            for (int c = 0; c < 2; ++c) {
                tinygltf::AnimationSampler s;
                s.input = input;
                s.output = outputs[c];
                s.interpolation = "LINEAR";
                anim.samplers.push_back(s);
                tinygltf::AnimationChannel ch;
                ch.sampler = static_cast<int>(anim.samplers.size()) - 1;
                ch.target_node = firstJointNode + static_cast<int>(j);
                ch.target_path = paths[c];
                anim.channels.push_back(ch);
            }
        }
        // Key times are in seconds, so the clip's own frame rate and frame count go along as
        // extras.
        tinygltf::Value::Object extras;
        extras["fps"] = Num(clip.fps);
        extras["frames"] = Int(clip.frames);
        anim.extras = tinygltf::Value(extras);
        m->animations.push_back(anim);
    }
}

}  // namespace

// Fills a tinygltf model and saves it. On failure it returns false with the reason in error, which
// must not be null. Joints go in before meshes and animations, as those refer to the skin and the
// joint nodes.
bool WriteGlb(const Recipe& r, const std::string& path, std::string* error) {
    tinygltf::Model m;
    m.asset.version = "2.0";
    m.asset.generator = "Frostrike forge";
    m.scenes.emplace_back();
    m.defaultScene = 0;
    Buffers b(&m);

    // The order must stay that of r.materials, because a part names its material by index.
    for (const Material& mat : r.materials) {
        tinygltf::Material gm;
        gm.name = mat.name;
        gm.pbrMetallicRoughness.baseColorFactor = {mat.color[0], mat.color[1], mat.color[2], mat.color[3]};
        gm.pbrMetallicRoughness.metallicFactor = 0;
        gm.pbrMetallicRoughness.roughnessFactor = 1;
        // Cut-out materials drop what has an alpha below 0.5 and show both faces of each triangle.
        if (mat.alphaMask) {
            gm.alphaMode = "MASK";
            gm.alphaCutoff = 0.5;
            gm.doubleSided = true;
        }
        m.materials.push_back(gm);
    }

    int skin = -1;
    int firstJointNode = 0;
    if (!r.joints.empty()) {
        firstJointNode = static_cast<int>(m.nodes.size());
        for (const Joint& j : r.joints) {
            tinygltf::Node node;
            node.name = j.name;
            node.translation = {j.offset.x, j.offset.y, j.offset.z};
            m.nodes.push_back(node);
        }
        tinygltf::Skin s;
        s.name = "skeleton";
        std::vector<float> ibm;
        // This second pass runs when all joint nodes exist, so a parent can be looked up by
        // number. A joint without a parent becomes a root of the scene.
        for (size_t i = 0; i < r.joints.size(); ++i) {
            int parent = r.joints[i].parent;
            if (parent >= 0)
                m.nodes[static_cast<size_t>(firstJointNode + parent)].children.push_back(firstJointNode + static_cast<int>(i));
            else
                m.scenes[0].nodes.push_back(firstJointNode + static_cast<int>(i));
            s.joints.push_back(firstJointNode + static_cast<int>(i));
            // Joint nodes carry an offset and no rotation, so the inverse of the bind matrix is
            // just the negated position: for a joint at (2, 28, 0) the matrix ends in -2, -28, 0,
            // 1.
            V3 p = r.BindPosition(static_cast<int>(i));
            float mat[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -p.x, -p.y, -p.z, 1};  // column-major
            ibm.insert(ibm.end(), mat, mat + 16);
        }
        s.inverseBindMatrices = b.Floats(ibm, TINYGLTF_TYPE_MAT4, 16);
        s.skeleton = firstJointNode;
        m.skins.push_back(s);
        skin = 0;
    }
    AddMeshes(r, &m, &b, skin);
    AddAnimations(r, &m, &b, firstJointNode);

    tinygltf::Value::Object sceneExtras;
    if (!r.controllers.empty()) {
        std::vector<tinygltf::Value> list;
        for (const Controller& c : r.controllers) {
            tinygltf::Value::Object o;
            o["joint"] = Int(c.joint);
            o["axis"] = Vec3(c.axis);
            o["rest"] = Num(c.rest);
            o["degreesPerUnit"] = Num(c.degreesPerUnit);
            list.push_back(tinygltf::Value(o));
        }
        sceneExtras["boneControllers"] = Arr(list);
    }
    if (!r.partModels.empty()) {
        std::vector<tinygltf::Value> list;
        for (const PartModel& p : r.partModels) {
            tinygltf::Value::Object o;
            o["name"] = tinygltf::Value(p.name);
            std::vector<tinygltf::Value> variants;
            for (const auto& v : p.variants) {
                std::vector<tinygltf::Value> meshes;
                // The numbers are written unchanged, so they have to be mesh numbers already,
                // which here means places in r.parts.
                for (int i : v) meshes.push_back(Int(i));
                variants.push_back(Arr(meshes));
            }
            o["variants"] = Arr(variants);
            o["variantCount"] = Int(static_cast<int>(p.variants.size()));  // empty variants may not survive as lists
            list.push_back(tinygltf::Value(o));
        }
        sceneExtras["partModels"] = Arr(list);
    }
    if (!sceneExtras.empty()) m.scenes[0].extras = tinygltf::Value(sceneExtras);

    tinygltf::TinyGLTF writer;
    // Writing to a second name and renaming afterwards means that a failed write leaves an earlier
    // file at path as it was.
    std::string tmp = path + ".tmp";
    // The last argument asks for binary glTF; it has to be said outright, as the name ends in
    // .tmp.
    if (!writer.WriteGltfSceneToFile(&m, tmp, false, false, false, true)) {
        *error = "could not write " + tmp;
        return false;
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        *error = "could not rename " + tmp + " to " + path;
        return false;
    }
    return true;
}

}  // namespace forge::models
