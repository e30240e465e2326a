// Frostrike's engine layer: the object kinds the game draws, hears and reads
// input through. Objects live inside the engine; the game holds small handles
// (an id with a generation), so a destroyed or released object can never be
// used by mistake: any use of a dead handle ends the program with an error.
//
// Units: world units with y up; headings in radians; colours are packed Longs
// (EngineGlobals::RGBA, -1 = opaque white); volumes in hundredths of a decibel
// (0 loudest); screen positions are pixels of the 1024x768 picture (with the
// wide picture, of the 1024x768 box in its middle unless an anchor says
// otherwise: see ScreenAnchor).
#pragma once

#include <cstdint>
#include <string>
#include <vector>
#include <string_view>
#include <vector>

struct Vector {
    float x = 0, y = 0, z = 0;
};

// A 4x4 matrix whose elements are numbered from 1, as the game reads them.
struct Matrix4 {
    float m[4][4] = {};
    float At(int row, int col) const { return m[row - 1][col - 1]; }
    float& At(int row, int col) { return m[row - 1][col - 1]; }
};

struct Color4 {
    float r = 0, g = 0, b = 0, a = 0;
};

// The Direct3D-style light description: type 1 point, 2 spot, 3 directional.
struct LightDescription {
    int type = 0;
    Color4 diffuse, specular, ambient;
    Vector position, direction;
    float range = 0, falloff = 0;
    float attenuation0 = 0, attenuation1 = 0, attenuation2 = 0;
    float theta = 0, phi = 0;
};

constexpr int kAllGroups = -1;  // texture, material and colour calls for every group or part

// Result of a terrain pick or segment test.
class CollisionResult {
public:
    CollisionResult() = default;
    CollisionResult(bool hit, Vector point) : hit_(hit), point_(point) {}
    bool IsCollision() const { return hit_; }
    Vector GetImpactPoint() const { return point_; }

private:
    bool hit_ = false;
    Vector point_;
};

namespace eng {
// Identifies an object of the CPU-side world. 0 is "no object".
struct Handle {
    uint32_t index = 0;
    uint32_t generation = 0;
    bool operator==(const Handle&) const = default;
};
}  // namespace eng

// How a billboard turns with the view: square to it, or about the vertical
// only, so it stands upright as a tree or a sign does.
enum class BillboardFacing { kCamera, kUpright };

// A billboard: a width x height picture whose bottom edge's middle stands at
// the position. Scale x widens it, scale y heightens it.
struct BillboardDesc {
    int texture = 0;
    Vector position{};
    float width = 0, height = 0;
    std::string name{};
    BillboardFacing facing = BillboardFacing::kCamera;
};

// A billboard's picture mirrored left to right and/or top to bottom, so a
// row of one picture does not look stamped.
struct BillboardMirror {
    bool leftRight = false, upsideDown = false;
};

// How a mesh's see-through pixels are drawn. Pixels a texture's colour key
// cut out are never drawn.
struct MeshTransparency {
    // Pixels less opaque than the reference (0..255) are left out.
    bool alphaTest = false;
    int alphaReference = 0;
    bool depthWrite = true;  // the mesh hides what is drawn behind it after it
    bool blended = false;    // blended over the picture by its alpha
};

// What Camera::OrbitTarget circles: the rider model's root.
struct TargetObject {
    eng::Handle actor;
};

class Mesh {
public:
    Mesh() = default;
    explicit Mesh(eng::Handle h) : h_(h) {}
    bool Exists() const;
    eng::Handle handle() const { return h_; }

    void LoadXFile(const std::string& file);
    Mesh Duplicate(const std::string& name = "") const;
    void Destroy();  // the handle (and every copy of it) is dead afterwards
    void Render();

    // A quad through four corners: a and b one edge, c and d the opposite edge
    // (a-c bottom, b-d top for walls). repeatV < 0 flips the texture vertically.
    void AddQuad(int texture, Vector a, Vector b, Vector c, Vector d, float repeatU, float repeatV);
    // A vertical quad from (x1, z1) to (x2, z2), from bottom y up by height.
    void AddWall(int texture, float x1, float z1, float x2, float z2, float height, float bottom,
                 float repeatU, float repeatV);
    // A horizontal quad over the rectangle (x1, z1)-(x2, z2) at the altitude.
    void AddFloor(int texture, float x1, float z1, float x2, float z2, float altitude, float repeatU,
                  float repeatV);

    void SetPosition(float x, float y, float z);
    void SetRotation(float x, float y, float z);  // radians about x, y, z
    void SetScale(float x, float y, float z);
    void SetTexture(int texture, int group = kAllGroups);
    void SetMaterial(int material, int group = kAllGroups);
    void SetColor(int32_t color, int group = kAllGroups);
    void SetTransparency(const MeshTransparency& transparency);
    void SetBillboardMirror(BillboardMirror mirror);
    void EnableCollision(bool enable);
    // Tests the segment start-end against the mesh as it is placed now.
    // Fills `impact` with the nearest hit point when there is a hit.
    bool CollideSegment(Vector start, Vector end, int mode, Vector* impact = nullptr) const;

    Vector GetPosition() const;

private:
    eng::Handle h_;
};

// Shared operations of skinned models: an Actor is a level or enemy model,
// a ModelActor the rider's model with part models and bone controllers.
class ActorBase {
public:
    bool Exists() const;
    eng::Handle handle() const { return h_; }

    void Render();
    void SetPosition(float x, float y, float z);
    void SetRotation(float x, float y, float z);  // radians
    void SetScale(float x, float y, float z);
    void SetTexture(int texture, int part = kAllGroups);
    void SetMaterial(int material, int group = kAllGroups);
    // 1 solid; less is seen through, the model's nearest surface only (0 to 1).
    void SetOpacity(float opacity);
    float GetOpacity() const;
    void SetAnimationByName(std::string_view name);
    void SetAnimationSpeed(float framesPerSecond);
    float GetAnimationSpeed() const;
    void SetCurrentFrame(float frame);
    float GetCurrentFrame() const;
    Vector GetRotation() const;  // radians, as SetRotation set it
    std::string GetAnimationName() const;
    // Every animation the model has, in its own order.
    std::vector<std::string> AnimationNames() const;
    // World position of a point given in the bone's own frame, current pose.
    Vector GetBonePosition(int bone, Vector offset) const;
    // Segment test against the model in its current pose (mode as for meshes).
    bool CollideSegment(Vector start, Vector end, int mode, Vector* impact = nullptr) const;

protected:
    ActorBase() = default;
    explicit ActorBase(eng::Handle h) : h_(h) {}
    eng::Handle h_;
};

class Actor : public ActorBase {
public:
    Actor() = default;
    explicit Actor(eng::Handle h) : ActorBase(h) {}
    static Actor Create();  // an empty actor that LoadXFile fills
    void LoadXFile(const std::string& file);
    Actor Duplicate(const std::string& name = "") const;
    void Destroy();
};

class ModelActor : public ActorBase {
public:
    ModelActor() = default;
    explicit ModelActor(eng::Handle h) : ActorBase(h) {}
    static ModelActor Create();
    void LoadModel(const std::string& file);
    void SetPartModel(int part, int model);
    void SetBoneController(int controller, float value);  // degrees
    float GetBoneController(int controller) const;
    int BoneControllerCount() const;
    int GetPartModel(int part) const;
    TargetObject GetTargetObject() const;
    // A copy that shares the model and starts in this one's pose and look.
    ModelActor Duplicate(const std::string& name = "") const;
    void Destroy();
};

class Terrain {
public:
    Terrain() = default;
    static Terrain Create();
    bool Exists() const;
    eng::Handle handle() const { return h_; }
    void Destroy();

    void LoadHeightMap(const std::string& file);
    // x and z: world units per step of the height map; y: the height factor.
    void SetScale(float x, float y, float z);
    // The terrain is one surface: its texture and material cover all of it.
    void SetTexture(int texture);
    void SetTextureScale(float u, float v);
    void SetMaterial(int material);
    void Render();

    float GetHeight(float x, float z) const;
    // Whether (x, z) lies over the height map's area; beyond it GetHeight
    // answers the nearest edge's height, a flat plain without end.
    bool Contains(float x, float z) const;
    // Incline going from point 1 to point 2 in radians, positive when point 2 is higher.
    float GetSlope(float x1, float z1, float x2, float z2) const;
    // The same incline in radians, for tilting flat meshes along the ground.
    float GetSlopeAngle(float x1, float z1, float x2, float z2) const;
    CollisionResult Collide(Vector from, Vector to) const;
    // The terrain point seen at a screen pixel through the current camera.
    CollisionResult PickAtScreen(float x, float y) const;

private:
    eng::Handle h_;
};

class Atmosphere {
public:
    void SetSkyBoxTextures(int front, int back, int left, int right, int up, int down);
    void SetSkyBoxSize(float size);
    void EnableSkyBox(bool enable);
    void EnableFog(bool enable);
    void SetFogRange(float start, float end, float density);
    void SetFogMode(int mode, int type);
    void SetFogColor(float r, float g, float b, float a);
    void Render();
    void Release();
};

class TextureFactory {
public:
    // Loads a picture under a name and returns its index. colorKey: 0 none,
    // RGBA(0,0,0,1) opaque black, -1 opaque white.
    int LoadTexture(const std::string& file, const std::string& name, int32_t colorKey = 0);
    // The same for a picture that may be missing or broken, such as one of a
    // player's own levels: 0 and the reason instead of ending the program.
    int TryLoadTexture(const std::string& file, const std::string& name, int32_t colorKey, std::string* error);
    // Whether a picture would load, without keeping it.
    bool CheckPicture(const std::string& file, std::string* error);
    void Release();
};

class MaterialFactory {
public:
    int CreateMaterial(const std::string& name);
    void SetAmbient(int material, float r, float g, float b, float a);
    void SetDiffuse(int material, float r, float g, float b, float a);
    void SetEmissive(int material, float r, float g, float b, float a);
    void Release();
};

class LightEngine {
public:
    int CreateLight(const LightDescription& light);  // returns 1, 2, ...
    void SetLight(int index, const LightDescription& light);
    void EnableLight(int index, bool enable);
    LightDescription GetLight(int index) const;
    bool IsLightEnabled(int index) const;
    void Release();
};

class Camera {
public:
    // Stands `distance` from the target along the heading `angle` (cos, sin
    // in x and z), `height` above it, looking at it.
    void OrbitTarget(TargetObject target, float angle, float distance, float height);
    void SetPositionAndTarget(float x, float y, float z, float tx, float ty, float tz);
    Vector GetPosition() const;
    Vector GetLookAt() const;
    Matrix4 GetMatrix() const;
    void Release();
};

class EngineGlobals {
public:
    static int GetTexture(std::string_view name);   // case-insensitive; 0 when unknown
    static int GetMaterial(const std::string& name);  // case-insensitive; 0 when unknown
    static int32_t RGBA(float r, float g, float b, float a);
    static ::Vector Vector(float x, float y, float z) { return ::Vector{x, y, z}; }
    static ::Vector NormalizedVector(float x, float y, float z);
};

class MathLib {
public:
    static float DegToRad(float degrees);
    static float RadToDeg(float radians);
    static float Distance2D(float x1, float z1, float x2, float z2);
    static float Distance3D(Vector a, Vector b);
    static Vector VSubtract(Vector a, Vector b);
    static Vector VNormalize(Vector v);
    // The point where the line through start and end crosses the height y.
    static Vector SegmentAtHeight(float height, Vector start, Vector end);
};

// Where the 2D draws that follow stand when the picture is wider than 1024
// (Engine::SetWidePicture): in the 1024-wide box in its middle (the default,
// which every BeginDrawing and BeginText sets again), kept at the picture's
// left or right edge, or stretched over its whole width. On the 1024x768
// picture every anchor draws at the coordinates given.
enum class ScreenAnchor { kCentre, kLeft, kRight, kStretch };

class Screen2D {
public:
    void BeginDrawing();
    void SetAnchor(ScreenAnchor anchor);
    // Corner colours c1..c4 (top-left, top-right, bottom-left, bottom-right);
    // -2 repeats the first colour. u1,v1 - u2,v2 is the picture's part shown.
    void DrawTexture(int texture, float x1, float y1, float x2, float y2, int32_t c1, int32_t c2,
                     int32_t c3, int32_t c4, float u1 = 0, float v1 = 0, float u2 = 1, float v2 = 1);
    void DrawLine(float x1, float y1, float x2, float y2, int32_t c1, int32_t c2 = -2);
    void DrawCircle(float x, float y, float radius, int segments, int32_t color, bool filled = false);
    void EndDrawing();
    void Release();
};

// A font the 2D text is drawn in, found by its name; the face is a family
// name as fontconfig reads it, the size in pixels of the 1024x768 picture.
struct FontDesc {
    std::string name{}, face{};
    int size = 0;
    bool bold = false, italic = false;
};

class Text2D {
public:
    void CreateFont(const FontDesc& font);
    void BeginText();
    void SetAnchor(ScreenAnchor anchor);
    void DrawText(const std::string& text, float x, float y, int32_t color, const std::string& font);
    void EndText();
    void Release();
};

struct MouseState {
    int32_t dx = 0, dy = 0;
    bool button1 = false, button2 = false, button3 = false;
    int32_t wheel = 0;  // running wheel position
    // Presses of the first button so far, counted as they happen: a click
    // shorter than a frame, which button1 may never show, counts too.
    int32_t button1Presses = 0;
};

// Where the pointer is over the picture, in its pixels.
struct CursorPosition {
    float x = 0, y = 0;
    bool inPicture = false;  // false when the pointer is off the picture (or the window)
};

// A game pad's buttons and stick directions, in the game-controller layout
// (A at the bottom of the face buttons, B on the right, X left, Y top). The
// sticks and triggers count as held past a dead zone; the right stick looks
// (InputDevice::SetPadLook) and is no input of its own.
enum class PadInput {
    kA, kB, kX, kY, kBack, kGuide, kStart, kLeftStick, kRightStick, kLeftShoulder, kRightShoulder,
    kUp, kDown, kLeft, kRight,  // the d-pad
    kLeftTrigger, kRightTrigger,
    kStickLeft, kStickRight, kStickUp, kStickDown,  // the left stick
    kCount
};
constexpr int kPadInputCount = static_cast<int>(PadInput::kCount);
// Binding targets beyond the key codes: the mouse's fire and switch buttons.
constexpr int kPadFireButton = 257, kPadSwitchButton = 258;
// The name a player reads on the pad: "A", "LB", "RT", "D-pad up", "Left stick left".
const char* PadInputName(PadInput input);

class InputDevice {
public:
    bool IsKeyDown(int code);       // DirectInput scan code
    int GetKeyPress();              // a key that went down since the last call, or 0
    void RefreshKeyboard();         // re-reads the keyboard without drawing a frame
    MouseState GetMouseState();     // movement since the previous reading
    // The pointer's place over the picture, in the 2D pixels the menus are
    // drawn in (with the wide picture, those of the box in its middle); it
    // moves freely only while the cursor is shown (Engine::ShowCursor).
    CursorPosition GetCursorPosition();
    // While the pad input is held, the keys (DirectInput codes) or mouse
    // buttons (kPadFireButton, kPadSwitchButton) bound to it read as held,
    // as if the keyboard or mouse held them (two controls on one button both
    // act, as two controls on one key do); 0 or none binds nothing. An input
    // held while its binding changes acts again once let go. The first pad
    // connected drives; others wait their turn.
    void BindPad(PadInput input, const std::vector<int>& targets);
    void BindPad(PadInput input, int target) { BindPad(input, std::vector<int>{target}); }
    void ClearPadBindings();
    // The right stick moves as the mouse does, this many pixels a second at
    // full tilt (0: it does nothing).
    void SetPadLook(float pixelsPerSecond);
    bool PadConnected();
    // Whether a pad was used more lately than the keyboard and mouse.
    bool PadUsedLast();
    void Release();
};

class SoundListener {
public:
    void SetPosition(float x, float y, float z);
    void SetOrientation(Vector front, Vector top);
    void SetVelocity(float x, float y, float z);
    void SetListenerFactor(float factor);
};

class SoundEngine {
public:
    void Init();
    SoundListener GetListener();
    void Release();
};

// Sound objects carry a label (the game's field name, such as "sndJump") so
// that recorded sound calls say which sound they were.
class Sound2D {
public:
    Sound2D() = default;
    bool Exists() const;
    eng::Handle handle() const { return h_; }
    void Load(const std::string& file, const std::string& label);
    void Play();
    void Stop();
    void SetVolume(int32_t volume);
    void SetLooping(bool looping);
    void SetFrequency(int32_t hertz);
    void SetPlayPosition(int32_t position);
    void SetPan(int32_t pan);
    bool IsPlaying() const;
    void Release();

private:
    eng::Handle h_;
};

class Sound3D {
public:
    Sound3D() = default;
    bool Exists() const;
    eng::Handle handle() const { return h_; }
    void Load(const std::string& file, const std::string& label);
    void Play();
    void Stop();
    void SetVolume(int32_t volume);
    void SetLooping(bool looping);
    void SetFrequency(int32_t hertz);
    void SetPlayPosition(int32_t position);
    void SetPosition(float x, float y, float z);
    void SetVelocity(float x, float y, float z);
    bool IsPlaying() const;
    void Release();

private:
    eng::Handle h_;
};

class MusicPlayer {
public:
    enum State { kStopped = 0, kPlaying = 2, kPaused = 3, kEnded = 4 };
    bool Load(const std::string& file);  // false (and a log line) when the file can't be played
    void Play();
    void Pause();
    void Stop();
    int GetState() const;
    void SetVolume(int32_t volume);
    // The loaded track's title and artist as its tags give them (UTF-8), ""
    // where it gives none or nothing is loaded.
    std::string GetTitle() const;
    std::string GetArtist() const;
    // The file the player was last loaded with, as given to Load.
    std::string GetFile() const;
    void Release();
    // A new, empty player in place of a released one (Load also makes one).
    void Create();
};

class Scene {
public:
    Mesh CreateMesh(const std::string& name = "");
    Mesh CreateBillboard(const BillboardDesc& billboard);
    void RenderAllMeshes();
    void SetAmbientLight(float r, float g, float b);
    void SetRenderMode(int mode);  // 1 points, 2 wireframe, 3 solid
    void SetViewFrustum(float fovDegrees, float farPlane);
    int32_t GetTriangleCount() const;
    void Release();
};

class Engine {
public:
    // Opens the device; the backend and window mode come from eng::Configure.
    void InitFullscreen(int width, int height);
    void SetDebugFile(const std::string& path);
    void SetSearchFolder(const std::string& path);
    void SetWindowTitle(const std::string& title);
    // A shown cursor moves freely over the picture and can point at things (the
    // menus); a hidden one is held by the window, and the mouse only turns the
    // view (a run).
    void ShowCursor(bool show);
    bool IsCursorShown() const;
    void Clear();
    void RenderToScreen();
    float GetTimeElapsed() const;    // milliseconds of the last frame
    float GetFrameDuration() const;  // milliseconds of the last frame
    float GetFrameRate() const;      // frames per second, smoothed
    void DisplayFrameRate(bool show);
    // The picture as shown: a 24-bit BMP, or a PNG for a name ending in
    // ".png". False, with a warning, when no file was written.
    bool SaveScreenshot(const std::string& path);
    // A short line over the window for a few seconds ("Screenshot saved: ...");
    // it is not part of the picture, so no screenshot holds it.
    void ShowNotice(const std::string& text);
    // The window: full screen on the desktop or a window of its own, switched
    // at any moment; Alt+Enter switches it too. The window's size is its size
    // as a window, kept while full screen.
    void SetFullscreen(bool fullscreen);
    bool IsFullscreen() const;
    void GetWindowSize(int* width, int* height) const;
    // The wide picture: 768 rows as wide as the window's shape asks (at least
    // 1024, at most 2048) instead of 1024x768 fitted with bars. It takes
    // effect from the next frame drawn.
    void SetWidePicture(bool wide);
    // The width of the picture the frame being drawn is for.
    int GetPictureWidth() const;
    // The window's icon from a picture file (PNG, BMP, ...); a file that
    // cannot be read costs a warning.
    void SetWindowIcon(const std::string& file);
    // Platform duties of the frame loop: puts the hidden cursor back in the
    // middle of the screen, and handles pending window events.
    void CenterCursor(int x, int y);
    void ProcessMessages();
    bool QuitRequested() const;  // window closed, SIGINT or SIGTERM
    void Release();
};
