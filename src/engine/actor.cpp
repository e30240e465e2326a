// Skinned models: level and enemy actors, and the rider's model with part
// models and bone controllers.
#include <algorithm>
#include <cmath>

#include "segment_tests.h"
#include "engine.h"
#include "object_checks.h"
#include "world.h"

namespace eng {
namespace {

ActorObject& Get(Handle h, const char* operation) { return TheWorld().actors.Get(h, operation); }

// Text for error messages, leaving out what is empty: an actor named "bob" loaded from "bob.x"
// gives: actor "bob" (bob.x).
std::string Describe(const ActorObject& a) {
    std::string what = a.riderModel ? "model" : "actor";
    if (!a.name.empty()) what += " \"" + a.name + "\"";
    if (!a.file.empty()) what += " (" + a.file + ")";
    return what;
}

Handle NewActor(bool riderModel) {
    auto actor = std::make_unique<ActorObject>();
    actor->riderModel = riderModel;
    actor->model = std::make_shared<ModelData>();
    return TheWorld().actors.Add(std::move(actor));
}

// Resets what depends on the model: looks, controllers at rest, variant 0 for each part, and the
// first animation at frame 0. Name, transform, opacity and speed are not touched, so they outlast
// a load.
void Fill(ActorObject& a, std::shared_ptr<const ModelData> model, const std::string& file) {
    a.looks = LooksOf(*model);
    a.controllers.clear();
    for (const BoneController& c : model->controllers) a.controllers.push_back(c.rest);
    a.partVariant.assign(model->partVariants.size(), 0);
    // -1 stands for "no animation"; SetCurrentFrame and GetAnimationName test for it before they
    // index the list.
    a.animation = model->animations.empty() ? -1 : 0;
    a.frame = 0;
    a.file = file;
    // Has to come last, since the lines above still read through model, which is null after the
    // move.
    a.model = std::move(model);
}

// The copy shares the model's triangles; its look, pose and place are its own.
Handle CopyActor(Handle h, const std::string& name, const char* operation) {
    auto copy = std::make_unique<ActorObject>(Get(h, operation));
    // With an empty name the copy keeps the name of its source.
    if (!name.empty()) copy->name = name;
    Handle made = TheWorld().actors.Add(std::move(copy));
    // Needs the handle that Add returned, and looks the object up again because copy has been
    // moved from.
    PrepareSegmentTests(made, Get(made, operation));
    return made;
}

}  // namespace
}  // namespace eng

using eng::TheWorld;

// Uses Find and tests for null, so asking about a missing actor is answered with false.
bool ActorBase::Exists() const { return TheWorld().actors.Find(h_) != nullptr; }

// Draws nothing itself: it records the request for this frame and adds to the frame's triangle
// count.
void ActorBase::Render() {
    const eng::ActorObject& a = eng::Get(h_, "Actor.Render");
    TheWorld().CheckSingle(eng::Single::kScene, "Actor.Render");
    auto kind = a.riderModel ? eng::Draw3D::Kind::kModelActor : eng::Draw3D::Kind::kActor;
    // An actor without a name is recorded under its file.
    eng::RecordRender(kind, h_, a.name.empty() ? a.file : a.name);
    // Counts only the groups that GroupShown accepts for this actor, so the sum is what was asked
    // for, whatever the backend later draws.
    for (const eng::MeshGroup& g : a.model->groups)
        if (eng::World::GroupShown(a, g)) TheWorld().trianglesThisFrame += g.TriangleCount();
}

void ActorBase::SetPosition(float x, float y, float z) { eng::Get(h_, "Actor.SetPosition").transform.position = {x, y, z}; }
void ActorBase::SetRotation(float x, float y, float z) { eng::Get(h_, "Actor.SetRotation").transform.rotation = {x, y, z}; }
void ActorBase::SetScale(float x, float y, float z) { eng::Get(h_, "Actor.SetScale").transform.scale = {x, y, z}; }

// Writes to the actor's own looks and not to the model, so other actors that share the model keep
// their textures. The description is passed as a function, so its text is built only if
// ForEachLook calls it.
void ActorBase::SetTexture(int texture, int part) {
    eng::ActorObject& a = eng::Get(h_, "Actor.SetTexture");
    eng::CheckTextureIndex(texture, "Actor.SetTexture");
    eng::ForEachLook(a.looks, *a.model, part, "Actor.SetTexture", [&] { return eng::Describe(a); },
                     [&](eng::GroupLook& look) { look.texture = texture; });
}

void ActorBase::SetMaterial(int material, int group) {
    eng::ActorObject& a = eng::Get(h_, "Actor.SetMaterial");
    eng::CheckMaterialIndex(material, "Actor.SetMaterial");
    eng::ForEachLook(a.looks, *a.model, group, "Actor.SetMaterial", [&] { return eng::Describe(a); },
                     [&](eng::GroupLook& look) { look.material = material; });
}

// Starts the animation from its first frame. A model without animations
// stays in its pose; a missing name in an animated model is a broken asset.
void ActorBase::SetAnimationByName(std::string_view name) {
    eng::ActorObject& a = eng::Get(h_, "Actor.SetAnimationByName");
    if (a.model->animations.empty()) return;
    int index = a.model->FindAnimation(name);
    // Reached only when the model has animations but not this one; the message names the actor and
    // the animation.
    if (index < 0) eng::Fatal("Actor.SetAnimationByName: " + eng::Describe(a) + " has no animation \"" + std::string(name) + "\"");
    a.animation = index;
    // Applies even if this animation is already the current one, so calling again with the same
    // name starts it over. The speed stays as it was.
    a.frame = 0;
}

void ActorBase::SetOpacity(float opacity) {
    eng::ActorObject& a = eng::Get(h_, "Actor.SetOpacity");
    // Written as a negated range test so that NaN, which fails both comparisons, is refused as
    // well.
    if (!(opacity >= 0 && opacity <= 1))
        eng::Fatal("Actor.SetOpacity: " + eng::Describe(a) + " given " + std::to_string(opacity) +
                   ", not an opacity from 0 to 1");
    a.opacity = opacity;
}

float ActorBase::GetOpacity() const { return eng::Get(h_, "Actor.GetOpacity").opacity; }

// Neither a load nor a change of animation resets the speed, so StartSetAnimation sets it after
// each start.
void ActorBase::SetAnimationSpeed(float framesPerSecond) { eng::Get(h_, "Actor.SetAnimationSpeed").speed = framesPerSecond; }
float ActorBase::GetAnimationSpeed() const { return eng::Get(h_, "Actor.GetAnimationSpeed").speed; }
Vector ActorBase::GetRotation() const { return eng::Get(h_, "Actor.GetRotation").transform.rotation; }

// Frames outside the animation wrap round as playing would.
void ActorBase::SetCurrentFrame(float frame) {
    eng::ActorObject& a = eng::Get(h_, "Actor.SetCurrentFrame");
    // Without an animation there is no length to wrap by, so the frame is stored as given.
    if (a.animation < 0) {
        a.frame = frame;
        return;
    }
    float count = a.model->animations[static_cast<size_t>(a.animation)].frameCount;
    // A length of 0 skips the wrap, as fmod by 0 would give NaN.
    if (count > 0) {
        frame = std::fmod(frame, count);
        // fmod keeps the sign of its first argument. With 30 frames, 32 becomes 2, while -5 stays
        // -5 and is lifted to 25 here.
        if (frame < 0) frame += count;
    }
    a.frame = frame;
}

float ActorBase::GetCurrentFrame() const { return eng::Get(h_, "Actor.GetCurrentFrame").frame; }

std::vector<std::string> ActorBase::AnimationNames() const {
    const eng::ActorObject& a = eng::Get(h_, "Actor.AnimationNames");
    std::vector<std::string> names;
    for (const auto& animation : a.model->animations) names.push_back(animation.name);
    return names;
}

std::string ActorBase::GetAnimationName() const {
    const eng::ActorObject& a = eng::Get(h_, "Actor.GetAnimationName");
    return a.animation < 0 ? std::string() : a.model->animations[static_cast<size_t>(a.animation)].name;
}

// Gives a world position: the offset goes through the bone's pose matrix first and then the
// actor's transform, so it follows the animation as well as the actor's place, turn and scale.
Vector ActorBase::GetBonePosition(int bone, Vector offset) const {
    const eng::ActorObject& a = eng::Get(h_, "Actor.GetBonePosition");
    if (bone < 0 || static_cast<size_t>(bone) >= a.model->bones.size())
        eng::Fatal("Actor.GetBonePosition: " + eng::Describe(a) + " has no bone " + std::to_string(bone) + " (it has " +
                   std::to_string(a.model->bones.size()) + ")");
    // Asked for a few times a frame (the board spray, the gun flash): the pose keeps its storage.
    static thread_local std::vector<eng::Mat4> pose;
    // Computed afresh on each call from the current frame and controllers, overwriting the pose
    // left by the previous call on this thread.
    eng::ComputeBonePose(*a.model, a.animation, a.frame, a.controllers, &pose);
    return (a.transform.Matrix() * pose[static_cast<size_t>(bone)]).TransformPoint(offset);
}

// Modes 1 and 3 are both the exact triangle test against the current pose.
bool ActorBase::CollideSegment(Vector start, Vector end, int, Vector* impact) const {
    const eng::ActorObject& a = eng::Get(h_, "Actor.CollideSegment");
    return eng::ActorSegmentHit(h_, a, start, end, impact);
}

Actor Actor::Create() { return Actor(eng::NewActor(false)); }

void Actor::LoadXFile(const std::string& file) {
    // Looks the handle up before the file is read, so a bad handle is met first. The result is not
    // kept; the handle is looked up again after the load.
    eng::Get(h_, "Actor.LoadXFile");
    std::shared_ptr<const eng::ModelData> model = eng::LoadModelFile(file, "Actor.LoadXFile");
    eng::Fill(eng::Get(h_, "Actor.LoadXFile"), std::move(model), file);
    // Must follow Fill, which puts the new model in place for the tests to be prepared from.
    eng::PrepareSegmentTests(h_, eng::Get(h_, "Actor.LoadXFile"));
}

Actor Actor::Duplicate(const std::string& name) const { return Actor(eng::CopyActor(h_, name, "Actor.Duplicate")); }

void Actor::Destroy() { TheWorld().actors.Remove(h_, "Actor.Destroy"); }

ModelActor ModelActor::Create() { return ModelActor(eng::NewActor(true)); }

void ModelActor::LoadModel(const std::string& file) {
    eng::Get(h_, "ModelActor.LoadModel");
    std::shared_ptr<const eng::ModelData> model = eng::LoadModelFile(file, "ModelActor.LoadModel");
    // Speed 1 plays the file's own pace: a model read with another takes a copy of its own.
    const auto paced = [](const eng::Animation& anim) { return anim.framesPerSpeedSecond == anim.fps; };
    // all_of is true for an empty list, so a model without animations is never copied here.
    if (!std::all_of(model->animations.begin(), model->animations.end(), paced)) {
        // The loaded model is const and may be shared, so the change is made on a copy. An
        // animation with fps 24 and framesPerSpeedSecond 1 ends up with 24 for both.
        auto own = std::make_shared<eng::ModelData>(*model);
        for (eng::Animation& anim : own->animations) anim.framesPerSpeedSecond = anim.fps;
        model = std::move(own);
    }
    eng::Fill(eng::Get(h_, "ModelActor.LoadModel"), std::move(model), file);
    eng::PrepareSegmentTests(h_, eng::Get(h_, "ModelActor.LoadModel"));
}

// A part number out of range is fatal, while the variant number is stored unchecked.
void ModelActor::SetPartModel(int part, int model) {
    eng::ActorObject& a = eng::Get(h_, "ModelActor.SetPartModel");
    if (part < 0 || static_cast<size_t>(part) >= a.partVariant.size())
        eng::Fatal("ModelActor.SetPartModel: " + eng::Describe(a) + " has no part " + std::to_string(part));
    // A variant the part does not have shows nothing there.
    a.partVariant[static_cast<size_t>(part)] = model;
}

// Unlike the setter, answers a part that does not exist with -1 instead of stopping.
int ModelActor::GetPartModel(int part) const {
    const eng::ActorObject& a = eng::Get(h_, "ModelActor.GetPartModel");
    if (part < 0 || static_cast<size_t>(part) >= a.partVariant.size()) return -1;
    return a.partVariant[static_cast<size_t>(part)];
}

// The value is stored as given, without clamping, and takes effect when a pose is next computed
// from the controllers.
void ModelActor::SetBoneController(int controller, float value) {
    eng::ActorObject& a = eng::Get(h_, "ModelActor.SetBoneController");
    if (controller < 0 || static_cast<size_t>(controller) >= a.controllers.size())
        eng::Fatal("ModelActor.SetBoneController: " + eng::Describe(a) + " has no bone controller " +
                   std::to_string(controller));
    a.controllers[static_cast<size_t>(controller)] = value;
}

// Returns 0 for a missing controller, which looks the same as a controller set to 0;
// BoneControllerCount tells the two apart.
float ModelActor::GetBoneController(int controller) const {
    const eng::ActorObject& a = eng::Get(h_, "ModelActor.GetBoneController");
    if (controller < 0 || static_cast<size_t>(controller) >= a.controllers.size()) return 0;
    return a.controllers[static_cast<size_t>(controller)];
}

int ModelActor::BoneControllerCount() const {
    return static_cast<int>(eng::Get(h_, "ModelActor.BoneControllerCount").controllers.size());
}

TargetObject ModelActor::GetTargetObject() const {
    // Called only to check the handle. The target holds the handle and no position, so
    // Camera::OrbitTarget uses wherever the actor stands at the time of its own call.
    eng::Get(h_, "ModelActor.GetTargetObject");
    return TargetObject{h_};
}

ModelActor ModelActor::Duplicate(const std::string& name) const {
    return ModelActor(eng::CopyActor(h_, name, "ModelActor.Duplicate"));
}

void ModelActor::Destroy() { TheWorld().actors.Remove(h_, "ModelActor.Destroy"); }
