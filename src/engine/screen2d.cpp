// 2D pictures, lines and text over the frame, recorded in drawing order.
#include "engine.h"
#include "names.h"
#include "texture_store.h"
#include "world.h"

using eng::TheWorld;

namespace eng {

// Gives the font's place counted from 1, so that 0 can mean there is none: the third font gives 3.
// Callers take 1 off before indexing.
int FindFont(const std::string& name) {
    const auto& fonts = TheWorld().fonts;
    for (size_t i = 0; i < fonts.size(); ++i)
        if (SameName(fonts[i].name, name)) return static_cast<int>(i) + 1;
    return 0;
}

namespace {

void CheckDrawing(const char* operation) {
    TheWorld().CheckSingle(Single::kScreen2D, operation);
    if (!TheWorld().drawing2D) Fatal(std::string(operation) + ": called outside BeginDrawing/EndDrawing");
}

// -2 stands for "the same as the first colour", so it can't be asked for as a colour of its own
// here. Callers pass the first colour on unresolved.
int32_t Resolve(int32_t color, int32_t first) { return color == -2 ? first : color; }

// A 2D x of the game as a pixel of the picture, by the anchor in force.
float PictureX(float x) {
    const World& w = TheWorld();
    // What the picture has beyond the 1024 units the game draws in. At 1366 wide this is 342, and
    // x = 100 becomes 271 centred, 100 left, 442 right and about 133.4 stretched. At 1024 all four
    // give x back.
    const float extra = static_cast<float>(w.scene.pictureWidth - 1024);
    switch (w.anchor) {
        case ScreenAnchor::kCentre: return x + extra * 0.5f;
        case ScreenAnchor::kLeft: return x;
        case ScreenAnchor::kRight: return x + extra;
        case ScreenAnchor::kStretch: return x * static_cast<float>(w.scene.pictureWidth) / 1024.0f;
    }
    return x;
}

}  // namespace
}  // namespace eng

// Each bracket starts centred, whatever anchor the last one left. The anchor is shared with
// Text2D, so a BeginText within this bracket resets it for pictures too.
void Screen2D::BeginDrawing() {
    TheWorld().CheckSingle(eng::Single::kScreen2D, "Screen2D.BeginDrawing");
    TheWorld().drawing2D = true;
    TheWorld().anchor = ScreenAnchor::kCentre;
}

// Positions are worked out when a call is recorded, so a new anchor moves what is drawn after it
// and leaves earlier records alone.
void Screen2D::SetAnchor(ScreenAnchor anchor) {
    eng::CheckDrawing("Screen2D.SetAnchor");
    TheWorld().anchor = anchor;
}

void Screen2D::DrawTexture(int texture, float x1, float y1, float x2, float y2, int32_t c1, int32_t c2,
                           int32_t c3, int32_t c4, float u1, float v1, float u2, float v2) {
    eng::CheckDrawing("Screen2D.DrawTexture");
    const eng::TextureData* data = nullptr;
    // Texture 0 is allowed and means no texture: the record then gets no name, only colours.
    // Another index must exist.
    if (texture != 0) {
        data = eng::GetTextureData(texture);
        if (!data) eng::Fatal("Screen2D.DrawTexture: there is no texture " + std::to_string(texture));
    }
    // The record is added only once the checks have passed, then filled in through the reference.
    eng::Draw2D& d = eng::RecordDraw2D(eng::Draw2D::Kind::kTexture);
    if (data) d.texture = data->name;
    d.textureIndex = texture;
    // Both edges are mapped separately, so kStretch widens the picture with the screen, while the
    // other anchors shift it and keep its width.
    d.x1 = eng::PictureX(x1);
    d.y1 = y1;
    d.x2 = eng::PictureX(x2);
    d.y2 = y2;
    d.colors = {c1, eng::Resolve(c2, c1), eng::Resolve(c3, c1), eng::Resolve(c4, c1)};
    d.uv = {u1, v1, u2, v2};
}

void Screen2D::DrawLine(float x1, float y1, float x2, float y2, int32_t c1, int32_t c2) {
    eng::CheckDrawing("Screen2D.DrawLine");
    eng::Draw2D& d = eng::RecordDraw2D(eng::Draw2D::Kind::kLine);
    d.x1 = eng::PictureX(x1);
    d.y1 = y1;
    d.x2 = eng::PictureX(x2);
    d.y2 = y2;
    // The first end's colour goes in places 0 and 2, the second's in 1 and 3. A c2 of -2 gives the
    // line one colour.
    d.colors = {c1, eng::Resolve(c2, c1), c1, eng::Resolve(c2, c1)};
}

void Screen2D::DrawCircle(float x, float y, float radius, int segments, int32_t color, bool filled) {
    eng::CheckDrawing("Screen2D.DrawCircle");
    eng::Draw2D& d = eng::RecordDraw2D(eng::Draw2D::Kind::kCircle);
    // The centre is stored in both corner pairs. The radius is not scaled, so under kStretch the
    // circle moves but stays round.
    d.x1 = d.x2 = eng::PictureX(x);
    d.y1 = d.y2 = y;
    d.radius = radius;
    d.segments = segments;
    d.filled = filled;
    d.colors = {color, color, color, color};
}

// drawing2D is a flag, not a count: one EndDrawing closes the bracket however many BeginDrawing
// calls came before.
void Screen2D::EndDrawing() {
    TheWorld().CheckSingle(eng::Single::kScreen2D, "Screen2D.EndDrawing");
    if (!TheWorld().drawing2D) eng::Fatal("Screen2D.EndDrawing: no BeginDrawing before it");
    TheWorld().drawing2D = false;
}

void Screen2D::Release() { TheWorld().Release(eng::Single::kScreen2D); }

// A font made again under the same name takes the new face and size.
void Text2D::CreateFont(const FontDesc& desc) {
    TheWorld().CheckSingle(eng::Single::kText2D, "Text2D.CreateFont");
    eng::FontState font{desc.name, desc.face, desc.size, desc.bold, desc.italic};
    int existing = eng::FindFont(desc.name);
    if (existing > 0) {
        // The name first stored is kept, as SameName decides the match and not plain equality.
        // Replacing in place also leaves the numbers FindFont gives for the other fonts unchanged.
        font.name = TheWorld().fonts[static_cast<size_t>(existing) - 1].name;
        TheWorld().fonts[static_cast<size_t>(existing) - 1] = font;
    } else {
        TheWorld().fonts.push_back(font);
    }
}

// Text has its own flag, so an open BeginDrawing doesn't permit DrawText, and an open BeginText
// doesn't permit pictures.
void Text2D::BeginText() {
    TheWorld().CheckSingle(eng::Single::kText2D, "Text2D.BeginText");
    TheWorld().drawingText = true;
    TheWorld().anchor = ScreenAnchor::kCentre;
}

void Text2D::SetAnchor(ScreenAnchor anchor) {
    TheWorld().CheckSingle(eng::Single::kText2D, "Text2D.SetAnchor");
    if (!TheWorld().drawingText) eng::Fatal("Text2D.SetAnchor: called outside BeginText/EndText");
    TheWorld().anchor = anchor;
}

void Text2D::DrawText(const std::string& text, float x, float y, int32_t color, const std::string& font) {
    TheWorld().CheckSingle(eng::Single::kText2D, "Text2D.DrawText");
    if (!TheWorld().drawingText) eng::Fatal("Text2D.DrawText: called outside BeginText/EndText");
    // The font must have been made by CreateFont first; this is tested before recording, so an
    // unknown name adds no record.
    if (eng::FindFont(font) == 0) eng::Fatal("Text2D.DrawText: there is no font named \"" + font + "\"");
    eng::Draw2D& d = eng::RecordDraw2D(eng::Draw2D::Kind::kText);
    // For text the `texture` field holds the font's name, in the caller's spelling and not the
    // stored one.
    d.texture = font;
    d.text = text;
    d.x1 = d.x2 = eng::PictureX(x);
    d.y1 = d.y2 = y;
    d.colors = {color, color, color, color};
}

// The anchor is left as it was; the next BeginText or BeginDrawing resets it.
void Text2D::EndText() {
    TheWorld().CheckSingle(eng::Single::kText2D, "Text2D.EndText");
    if (!TheWorld().drawingText) eng::Fatal("Text2D.EndText: no BeginText before it");
    TheWorld().drawingText = false;
}

void Text2D::Release() { TheWorld().Release(eng::Single::kText2D); }
