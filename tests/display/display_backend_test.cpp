// The real display under an X server (Xvfb and Mesa's software renderer in
// CI): frames drawn into the 1024x768 picture and read back pixel by pixel.
#include <epoxy/gl.h>

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "backend.h"
#include "shown_window.h"
#include "context.h"
#include "support/engine_setup.h"
#include "texture_registry.h"
#include "world.h"

namespace {

constexpr int kWidth = 1024, kHeight = 768;
constexpr int32_t kRed = static_cast<int32_t>(0xFFFF0000u);
constexpr int32_t kGreen = static_cast<int32_t>(0xFF00FF00u);
constexpr int32_t kBlue = static_cast<int32_t>(0xFF0000FFu);
constexpr int32_t kWhite = -1;
constexpr int32_t kHalfWhite = static_cast<int32_t>(0x80FFFFFFu);

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

eng::Draw2D Quad(float x1, float y1, float x2, float y2, int32_t color, int texture = 0) {
    eng::Draw2D draw;
    draw.kind = eng::Draw2D::Kind::kTexture;
    draw.textureIndex = texture;
    draw.x1 = x1, draw.y1 = y1, draw.x2 = x2, draw.y2 = y2;
    draw.colors = {color, color, color, color};
    return draw;
}

eng::Draw2D Line(float x1, float y1, float x2, float y2, int32_t color) {
    eng::Draw2D draw;
    draw.kind = eng::Draw2D::Kind::kLine;
    draw.x1 = x1, draw.y1 = y1, draw.x2 = x2, draw.y2 = y2;
    draw.colors = {color, color, color, color};
    return draw;
}

eng::Draw2D Circle(float x, float y, float radius, int32_t color, bool filled) {
    eng::Draw2D draw;
    draw.kind = eng::Draw2D::Kind::kCircle;
    draw.x1 = x, draw.y1 = y;
    draw.radius = radius;
    draw.segments = 24;
    draw.filled = filled;
    draw.colors = {color, color, color, color};
    return draw;
}

eng::Draw2D Text(const std::string& text, float x, float y, int32_t color, const std::string& font) {
    eng::Draw2D draw;
    draw.kind = eng::Draw2D::Kind::kText;
    draw.texture = font;
    draw.text = text;
    draw.x1 = x, draw.y1 = y;
    draw.colors = {color, color, color, color};
    return draw;
}

// A picture of solid colours, one per column band, stored like a loaded texture.
int StorePicture(const std::string& name, int width, int height, const std::vector<std::array<uint8_t, 4>>& bands) {
    eng::TextureData data;
    data.name = name;
    data.file = name + ".bmp";
    data.width = width;
    data.height = height;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const auto& band = bands[static_cast<size_t>(x) * bands.size() / static_cast<size_t>(width)];
            data.rgba.insert(data.rgba.end(), band.begin(), band.end());
        }
    }
    return eng::StoreTexture(std::move(data));
}

class DisplayTest : public ::testing::Test {
protected:
    void SetUp() override { Open(true); }

    void TearDown() override {
        if (backend_) backend_->Close();
        backend_.reset();
        eng::ResetForTests();
    }

    void Open(bool windowed, bool scripted = false) {
        if (backend_) backend_->Close();
        support::ConfigureEngineOnly(
            "", {.backend = eng::BackendKind::kSdlGl, .windowed = windowed, .scripted = scripted});
        eng::Input() = eng::InputState();
        backend_ = eng::MakeSdlGlBackend();
        std::string error;
        ASSERT_TRUE(backend_->Open(kWidth, kHeight, &error)) << error;
    }

    void Present(std::vector<eng::Draw2D> draws, bool cleared = true, bool showFrameRate = false) {
        eng::FrameRecord frame;
        frame.cleared = cleared;
        frame.showFrameRate = showFrameRate;
        frame.draws = std::move(draws);
        backend_->Present(frame, eng::TheWorld());
        int width = 0;
        ASSERT_TRUE(backend_->ReadPicture(&picture_, &width));
        ASSERT_EQ(width, kWidth);
        ASSERT_EQ(picture_.size(), size_t{kWidth} * kHeight * 3);
    }

    // Shows a frame without reading it back.
    void Show(std::vector<eng::Draw2D> draws, bool cleared) {
        eng::FrameRecord frame;
        frame.cleared = cleared;
        frame.draws = std::move(draws);
        backend_->Present(frame, eng::TheWorld());
    }

    // (x, y) from the top left, as the game places things.
    Rgb At(int x, int y) const {
        const size_t at = (static_cast<size_t>(kHeight - 1 - y) * kWidth + x) * 3;
        return Rgb{picture_[at + 2], picture_[at + 1], picture_[at]};
    }

    int BrightPixels(int x1, int y1, int x2, int y2) const {
        int count = 0;
        for (int y = y1; y < y2; ++y) {
            for (int x = x1; x < x2; ++x) {
                const Rgb c = At(x, y);
                if (c.r + c.g + c.b > 200) ++count;
            }
        }
        return count;
    }

    std::unique_ptr<eng::Backend> backend_;
    std::vector<uint8_t> picture_;
};

const Rgb kBlack{0, 0, 0};

// A pixel of what ReadShownWindow gave, `width` pixels a row.
Rgb ShownPixel(const std::vector<uint32_t>& shown, int width, int x, int y) {
    const uint32_t pixel = shown[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    return Rgb{static_cast<int>(pixel >> 16), static_cast<int>((pixel >> 8) & 0xFF), static_cast<int>(pixel & 0xFF)};
}

TEST_F(DisplayTest, OpensWithACoreContextOfVersion33OrLater) {
    EXPECT_EQ(backend_->Name(), "sdl-gl");
    EXPECT_GE(epoxy_gl_version(), 33);
    GLint profile = 0;
    glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &profile);
    EXPECT_TRUE(profile & GL_CONTEXT_CORE_PROFILE_BIT);
    EXPECT_FALSE(backend_->CloseRequested());
}

TEST_F(DisplayTest, AQuadALineAndTextAreWhereTheyWereDrawn) {
    eng::TheWorld().fonts.push_back({"Loading", "OCR A Extended", 20, false, false});
    Present({Quad(100, 100, 300, 200, kRed), Line(0, 400, 1024, 400, kGreen),
             Text("LOADING", 570, 720, kWhite, "loading")});

    EXPECT_EQ(At(200, 150), (Rgb{255, 0, 0}));
    // Exactly the pixels of the rectangle: (100,100) to (299,199).
    EXPECT_EQ(At(100, 100), (Rgb{255, 0, 0}));
    EXPECT_EQ(At(299, 199), (Rgb{255, 0, 0}));
    EXPECT_EQ(At(99, 150), kBlack);
    EXPECT_EQ(At(300, 150), kBlack);
    EXPECT_EQ(At(200, 99), kBlack);
    EXPECT_EQ(At(200, 200), kBlack);

    EXPECT_EQ(At(512, 400), (Rgb{0, 255, 0}));
    EXPECT_EQ(At(0, 400), (Rgb{0, 255, 0}));
    EXPECT_EQ(At(512, 399), kBlack);
    EXPECT_EQ(At(512, 401), kBlack);

    // The text lies right of and below its position, within one line.
    EXPECT_GT(BrightPixels(570, 720, 1024, 768), 100);
    EXPECT_EQ(BrightPixels(0, 600, 569, 768), 0);
    EXPECT_EQ(BrightPixels(570, 600, 1024, 719), 0);
    EXPECT_EQ(At(700, 300), kBlack);
}

TEST_F(DisplayTest, TextInAFaceOfTheGameUsesItsSizeAndIsNotLostForAnUnknownFont) {
    eng::TheWorld().fonts.push_back({"basic", "Courier New", 10, false, false});
    eng::TheWorld().fonts.push_back({"big", "Courier New", 40, false, false});
    Present({Text("MMMM", 10, 10, kWhite, "basic"), Text("MMMM", 10, 100, kWhite, "big"),
             Text("MMMM", 10, 300, kWhite, "neverCreated")});
    const int small = BrightPixels(0, 0, 1024, 90);
    const int big = BrightPixels(0, 90, 1024, 290);
    EXPECT_GT(small, 20);
    EXPECT_GT(big, small * 8);  // four times the size: about sixteen times the ink
    EXPECT_GT(BrightPixels(0, 290, 1024, 400), 20);
}

TEST_F(DisplayTest, TheFrameRateCounterShowsInTheTopLeftCornerWhenAskedFor) {
    const int32_t darkBlue = static_cast<int32_t>(0xFF000080u);
    Present({Quad(0, 0, 1024, 768, darkBlue)}, true, false);
    EXPECT_EQ(BrightPixels(0, 0, 160, 40), 0);
    Present({Quad(0, 0, 1024, 768, darkBlue)}, true, true);
    EXPECT_GT(BrightPixels(0, 0, 160, 40), 20);
    EXPECT_EQ(BrightPixels(0, 40, 1024, 768), 0);
}

TEST_F(DisplayTest, CornerColoursBlendAcrossAndAlphaBlendsOver) {
    eng::Draw2D shaded = Quad(0, 0, 256, 256, kWhite);
    shaded.colors = {kRed, kGreen, kBlue, kWhite};  // top-left, top-right, bottom-left, bottom-right
    Present({shaded, Quad(400, 0, 500, 100, kRed), Quad(400, 0, 500, 100, kHalfWhite)});

    const Rgb topLeft = At(1, 1), topRight = At(254, 1), bottomLeft = At(1, 254), bottomRight = At(254, 254);
    EXPECT_GT(topLeft.r, 240);
    EXPECT_LT(topLeft.g + topLeft.b, 20);
    EXPECT_GT(topRight.g, 240);
    EXPECT_LT(topRight.r + topRight.b, 20);
    EXPECT_GT(bottomLeft.b, 240);
    EXPECT_LT(bottomLeft.r + bottomLeft.g, 20);
    EXPECT_GT(bottomRight.r + bottomRight.g + bottomRight.b, 700);

    const Rgb blended = At(450, 50);
    EXPECT_EQ(blended.r, 255);
    EXPECT_NEAR(blended.g, 128, 2);
    EXPECT_NEAR(blended.b, 128, 2);
}

TEST_F(DisplayTest, PicturesShowTheirPartsAndReversedCornersMirror) {
    const int redBlue = StorePicture("redblue", 8, 8, {{255, 0, 0, 255}, {0, 0, 255, 255}});
    eng::Draw2D rightHalf = Quad(300, 0, 364, 64, kWhite, redBlue);
    rightHalf.uv = {0.5f, 0, 1, 1};
    Present({Quad(0, 0, 64, 64, kWhite, redBlue), Quad(200, 0, 136, 64, kWhite, redBlue), rightHalf});

    EXPECT_EQ(At(8, 32), (Rgb{255, 0, 0}));
    EXPECT_EQ(At(56, 32), (Rgb{0, 0, 255}));
    EXPECT_EQ(At(144, 32), (Rgb{0, 0, 255}));  // mirrored: blue on the left
    EXPECT_EQ(At(192, 32), (Rgb{255, 0, 0}));
    EXPECT_EQ(At(330, 32), (Rgb{0, 0, 255}));
    EXPECT_EQ(At(360, 32), (Rgb{0, 0, 255}));
}

TEST_F(DisplayTest, APictureIsFilteredAsItsSizeOnTheScreenAsks) {
    // Columns of one texel: black, then three white, twice over.
    const std::array<uint8_t, 4> black{0, 0, 0, 255}, white{255, 255, 255, 255};
    const int stripes = StorePicture("stripes", 8, 8, {black, white, white, white, black, white, white, white});
    struct Case {
        const char* what;
        float x1, x2;   // the picture's 8 texels across these pixels, from x1
        int x;          // the pixel looked at
        int expected;   // its grey
    };
    const Case cases[] = {
        {"texel for pixel on whole pixels: each pixel is its texel", 10, 18, 10, 0},
        {"texel for pixel on whole pixels, the next pixel", 10, 18, 11, 255},
        {"texel for pixel half a pixel over: neighbours blend", 20.5f, 28.5f, 21, 128},
        {"twice its size: blended between texel centres", 30, 46, 31, 64},
        {"a quarter of its size: the mip chain's average of four texels", 50, 52, 50, 191},
    };
    // Drawn at full size first, so the mip chain is made when it is first shrunk.
    std::vector<eng::Draw2D> fullSize, all;
    for (const Case& c : cases) {
        eng::Draw2D draw = Quad(c.x1, 100, c.x2, 108, kWhite, stripes);
        if (c.x2 - c.x1 >= 8) fullSize.push_back(draw);
        all.push_back(draw);
    }
    Present(fullSize);
    Present(all);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(At(c.x, 104).g, c.expected, 2);
    }
    // Shrunk only from top to bottom, it still filters through its chain, as
    // far down as the more shrunk side asks: every pixel the average of four.
    Present({Quad(60, 100, 68, 102, kWhite, stripes)});
    for (int x = 60; x < 68; ++x) EXPECT_NEAR(At(x, 101).g, 191, 2) << "at x " << x;
}

TEST_F(DisplayTest, ThousandsOfSeparateDrawsInAFrameEachShowWhereTheyWereDrawn) {
    // Opaque and see-through quads in turn: each is a draw of its own, and
    // their vertices fill the streamed buffer several times over in one frame.
    constexpr int kQuads = 12000, kAcross = 200;
    std::vector<eng::Draw2D> draws;
    for (int i = 0; i < kQuads; ++i) {
        const float x = static_cast<float>(i % kAcross * 5), y = static_cast<float>(i / kAcross * 5);
        draws.push_back(Quad(x, y, x + 4, y + 4, i % 2 == 0 ? kRed : kHalfWhite));
    }
    Present(draws);
    for (int i : {0, 1, 2, 5001, 7776, kQuads - 2, kQuads - 1}) {
        SCOPED_TRACE(i);
        const Rgb c = At(i % kAcross * 5 + 2, i / kAcross * 5 + 2);
        if (i % 2 == 0) EXPECT_EQ(c, (Rgb{255, 0, 0}));
        else EXPECT_NEAR(c.g, 128, 2);
    }
    EXPECT_EQ(At(kAcross * 5 + 2, 2), kBlack);
}

TEST_F(DisplayTest, TransparentTexelsLetThePictureBehindShow) {
    const int keyed = StorePicture("keyed", 8, 8, {{0, 0, 0, 0}, {0, 255, 0, 255}});
    Present({Quad(0, 0, 64, 64, kRed), Quad(0, 0, 64, 64, kWhite, keyed)});
    EXPECT_EQ(At(8, 32), (Rgb{255, 0, 0}));
    EXPECT_EQ(At(56, 32), (Rgb{0, 255, 0}));
}

TEST_F(DisplayTest, AReplacedPictureIsUploadedAgain) {
    const int index = StorePicture("swap", 4, 4, {{255, 0, 0, 255}});
    Present({Quad(0, 0, 32, 32, kWhite, index)});
    EXPECT_EQ(At(16, 16), (Rgb{255, 0, 0}));
    ASSERT_EQ(StorePicture("swap", 4, 4, {{0, 0, 255, 255}}), index);
    Present({Quad(0, 0, 32, 32, kWhite, index)});
    EXPECT_EQ(At(16, 16), (Rgb{0, 0, 255}));
}

TEST_F(DisplayTest, AFrameThatIsNotClearedDrawsOverThePreviousPicture) {
    Present({Quad(0, 0, 32, 32, kRed)});
    Present({Quad(100, 0, 132, 32, kBlue)}, false);
    EXPECT_EQ(At(16, 16), (Rgb{255, 0, 0}));
    EXPECT_EQ(At(116, 16), (Rgb{0, 0, 255}));
    Present({}, true);
    EXPECT_EQ(At(16, 16), kBlack);
}

TEST_F(DisplayTest, CirclesFilledAndOutlined) {
    Present({Circle(300, 300, 20, kGreen, true), Circle(600, 300, 20, kGreen, false)});
    EXPECT_EQ(At(300, 300), (Rgb{0, 255, 0}));
    EXPECT_EQ(At(300, 315), (Rgb{0, 255, 0}));
    EXPECT_EQ(At(300, 325), kBlack);
    EXPECT_EQ(At(600, 300), kBlack);  // an outline leaves the middle empty
    EXPECT_GT(BrightPixels(617, 295, 623, 305), 0);
    EXPECT_EQ(BrightPixels(625, 280, 700, 320), 0);
}

TEST_F(DisplayTest, FullScreenShowsThePictureScaledWithBlackBars) {
    Open(false);
    Present({Quad(0, 0, 1024, 768, kRed)});
    int width = 0, height = 0;
    std::vector<uint32_t> shown;
    ASSERT_TRUE(ReadShownWindow(SDL_GL_GetCurrentWindow(), &width, &height, &shown));
    ASSERT_EQ(width, 1280);  // the Xvfb screen of with_xvfb.sh
    ASSERT_EQ(height, 1024);
    const auto shownAt = [&](int x, int y) { return ShownPixel(shown, width, x, y); };
    // 1280x960 in the middle, 32-pixel bars above and below.
    EXPECT_EQ(shownAt(640, 512), (Rgb{255, 0, 0}));
    EXPECT_EQ(shownAt(0, 33), (Rgb{255, 0, 0}));
    EXPECT_EQ(shownAt(1279, 990), (Rgb{255, 0, 0}));
    EXPECT_EQ(shownAt(640, 10), kBlack);
    EXPECT_EQ(shownAt(640, 1015), kBlack);
    // Screenshots stay the 1024x768 picture.
    EXPECT_EQ(At(0, 0), (Rgb{255, 0, 0}));
    EXPECT_EQ(At(1023, 767), (Rgb{255, 0, 0}));
}

// Resizes the game's window and waits until the display sees the new size.
void ResizeWindow(int width, int height) {
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    SDL_SetWindowSize(window, width, height);
    for (int tries = 0; tries < 200; ++tries) {
        SDL_PumpEvents();
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window, &w, &h);
        if (w == width && h == height) return;
        SDL_Delay(5);
    }
    ADD_FAILURE() << "the window never became " << width << "x" << height;
}

TEST_F(DisplayTest, AWindowOfThePicturesSizeShowsEachFrameAndASizeChangeKeepsThePictureDefined) {
    int width = 0, height = 0;
    std::vector<uint32_t> shown;
    const auto shownAt = [&](int x, int y) { return ShownPixel(shown, width, x, y); };
    Present({Quad(0, 0, 32, 32, kRed)});
    ASSERT_TRUE(ReadShownWindow(SDL_GL_GetCurrentWindow(), &width, &height, &shown));
    ASSERT_EQ(width, kWidth);
    EXPECT_EQ(shownAt(16, 16), (Rgb{255, 0, 0}));
    EXPECT_EQ(shownAt(48, 16), kBlack);
    // Reading a picture back holds the driver to the window's size until the
    // next frame is shown; a screenshot just before a size change costs the
    // frame after it. Frames shown as the game shows them:
    Show({}, false);

    // Smaller: the picture is drawn off screen and shown scaled. The frame is
    // not cleared, yet what the resized window held is never shown as it was
    // left: the picture starts from black.
    ResizeWindow(512, 384);
    Present({Quad(100, 0, 132, 32, kBlue)}, false);
    EXPECT_EQ(At(116, 16), (Rgb{0, 0, 255}));
    EXPECT_EQ(At(16, 16), kBlack);
    EXPECT_EQ(At(600, 400), kBlack);
    ASSERT_TRUE(ReadShownWindow(SDL_GL_GetCurrentWindow(), &width, &height, &shown));
    ASSERT_EQ(width, 512);
    EXPECT_EQ(shownAt(58, 8), (Rgb{0, 0, 255}));

    // The picture's size again: the picture drawn off screen carries on in the window.
    Show({}, false);
    ResizeWindow(kWidth, kHeight);
    Present({Quad(200, 0, 232, 32, kGreen)}, false);
    EXPECT_EQ(At(116, 16), (Rgb{0, 0, 255}));
    EXPECT_EQ(At(216, 16), (Rgb{0, 255, 0}));
    ASSERT_TRUE(ReadShownWindow(SDL_GL_GetCurrentWindow(), &width, &height, &shown));
    ASSERT_EQ(width, kWidth);
    EXPECT_EQ(shownAt(116, 16), (Rgb{0, 0, 255}));
    EXPECT_EQ(shownAt(216, 16), (Rgb{0, 255, 0}));
}

TEST_F(DisplayTest, ANoticeIsShownOverTheWindowButNeverKeptInThePicture) {
    int width = 0, height = 0;
    std::vector<uint32_t> shown;
    const auto brightShown = [&](int y1, int y2) {
        int count = 0;
        for (int y = y1; y < y2; ++y)
            for (int x = 0; x < width; ++x) {
                const Rgb c = ShownPixel(shown, width, x, y);
                if (c.r + c.g + c.b > 200) ++count;
            }
        return count;
    };
    Present({Quad(0, 0, 32, 32, kRed)});
    eng::FrameRecord frame;  // not cleared: the picture carries on under the notice
    frame.notice = "Screenshot saved";
    backend_->Present(frame, eng::TheWorld());
    ASSERT_TRUE(ReadShownWindow(SDL_GL_GetCurrentWindow(), &width, &height, &shown));
    EXPECT_EQ(ShownPixel(shown, width, 16, 16), (Rgb{255, 0, 0}));
    EXPECT_GT(brightShown(600, 720), 20) << "the notice's letters in the window";
    int pictureWidth = 0;
    ASSERT_TRUE(backend_->ReadPicture(&picture_, &pictureWidth));
    EXPECT_EQ(At(16, 16), (Rgb{255, 0, 0}));
    EXPECT_EQ(BrightPixels(0, 600, kWidth, 720), 0) << "no notice in the picture";
    Show({}, false);  // the notice is gone; the picture carries on
    Present({Quad(100, 0, 132, 32, kBlue)}, false);
    EXPECT_EQ(At(16, 16), (Rgb{255, 0, 0}));
    EXPECT_EQ(At(116, 16), (Rgb{0, 0, 255}));
    EXPECT_EQ(BrightPixels(0, 600, kWidth, 720), 0);
    ASSERT_TRUE(ReadShownWindow(SDL_GL_GetCurrentWindow(), &width, &height, &shown));
    EXPECT_EQ(brightShown(600, 720), 0);
}

SDL_Event WindowEvent(SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = static_cast<Uint8>(id);
    event.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    return event;
}

SDL_Event KeyDown(SDL_Scancode scancode) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.scancode = scancode;
    return event;
}

SDL_Event WheelNotches(int notches) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.y = notches;
    event.wheel.preciseY = static_cast<float>(notches);
    event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    return event;
}

TEST_F(DisplayTest, KeyPressesAndTheWheelReachTheInputState) {
    SDL_Event focus = WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    SDL_PushEvent(&focus);
    SDL_Event key = KeyDown(SDL_SCANCODE_RCTRL);
    SDL_PushEvent(&key);
    SDL_Event wheel = WheelNotches(2);
    SDL_PushEvent(&wheel);
    backend_->PumpEvents();
    EXPECT_TRUE(eng::Input().pressedSinceRead[157]);
    EXPECT_EQ(eng::Input().wheel, 240);
    SDL_Event back = WheelNotches(-1);
    SDL_PushEvent(&back);
    backend_->PumpEvents();
    EXPECT_EQ(eng::Input().wheel, 120);
}

// A virtual pad stands in for a real one: SDL's game-controller layer, the
// hot-plug events and the device reading are the same.
TEST_F(DisplayTest, APadOfAFocusedWindowHoldsTheKeysAndButtonsItIsBoundTo) {
    SDL_Event gained = WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    SDL_PushEvent(&gained);
    backend_->PumpEvents();
    EXPECT_FALSE(eng::Input().pad.connected);
    int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                          SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    backend_->PumpEvents();  // plugged in while the game runs
    ASSERT_TRUE(eng::Input().pad.connected);
    InputDevice input;
    input.BindPad(PadInput::kA, 57);
    input.BindPad(PadInput::kRightTrigger, kPadFireButton);
    SDL_Joystick* pad = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    ASSERT_NE(pad, nullptr);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    backend_->PumpEvents();
    EXPECT_TRUE(eng::Input().keys[57]);
    EXPECT_TRUE(eng::Input().pressedSinceRead[57]);
    EXPECT_TRUE(eng::Input().button1);
    EXPECT_TRUE(eng::Input().padUsedLast);
    SDL_Event key = KeyDown(SDL_SCANCODE_RCTRL);
    SDL_PushEvent(&key);
    backend_->PumpEvents();
    EXPECT_FALSE(eng::Input().padUsedLast) << "the keyboard was used after it";

    SDL_Event lost = WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    SDL_PushEvent(&lost);
    backend_->PumpEvents();
    EXPECT_FALSE(eng::Input().keys[57]) << "a window in the background takes no pad";
    EXPECT_FALSE(eng::Input().button1);
    SDL_JoystickDetachVirtual(index);
    backend_->PumpEvents();
    EXPECT_FALSE(eng::Input().pad.connected);
    input.ClearPadBindings();
}

TEST_F(DisplayTest, TheMouseIsCapturedWithFocusAndFreedWithout) {
    SDL_Event gained = WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    SDL_PushEvent(&gained);
    backend_->PumpEvents();
    EXPECT_TRUE(SDL_GetRelativeMouseMode());
    backend_->CenterCursor(512, 384);  // harmless while captured
    SDL_Event lost = WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    SDL_PushEvent(&lost);
    backend_->PumpEvents();
    EXPECT_FALSE(SDL_GetRelativeMouseMode());
}

TEST_F(DisplayTest, AScriptedRunLeavesTheInputToTheScript) {
    Open(true, true);
    eng::Input().keys[30] = true;  // the script holds A
    SDL_Event gained = WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    SDL_PushEvent(&gained);
    SDL_Event key = KeyDown(SDL_SCANCODE_ESCAPE);
    SDL_PushEvent(&key);
    SDL_Event wheel = WheelNotches(3);
    SDL_PushEvent(&wheel);
    backend_->PumpEvents();
    EXPECT_TRUE(eng::Input().keys[30]);
    EXPECT_FALSE(eng::Input().pressedSinceRead[1]);
    EXPECT_EQ(eng::Input().wheel, 0);
    EXPECT_FALSE(SDL_GetRelativeMouseMode());
}

TEST_F(DisplayTest, ClosingTheWindowIsAskedForNotDone) {
    SDL_Event close = WindowEvent(SDL_WINDOWEVENT_CLOSE);
    SDL_PushEvent(&close);
    backend_->PumpEvents();
    EXPECT_TRUE(backend_->CloseRequested());
    Present({Quad(0, 0, 16, 16, kRed)});  // still drawing until the game quits
    EXPECT_EQ(At(8, 8), (Rgb{255, 0, 0}));
}

TEST_F(DisplayTest, QuitFromTheDesktopIsACloseRequest) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    backend_->PumpEvents();
    EXPECT_TRUE(backend_->CloseRequested());
}

TEST_F(DisplayTest, ClosesAndOpensAgain) {
    backend_->Close();
    backend_->Close();  // twice is harmless
    std::vector<uint8_t> picture;
    int width = 0;
    EXPECT_FALSE(backend_->ReadPicture(&picture, &width));
    std::string error;
    ASSERT_TRUE(backend_->Open(kWidth, kHeight, &error)) << error;
    Present({Quad(0, 0, 16, 16, kBlue)});
    EXPECT_EQ(At(8, 8), (Rgb{0, 0, 255}));
}

// A connection killed while the game makes no X call at all (a course
// loading, one slow frame drawn in software) ends the game at once with the
// message, not only at its next call to the display.
TEST_F(DisplayTest, AConnectionKilledBetweenCallsEndsTheGameAtOnce) {
    // Run afresh, so the window and its connection are the dying process's own.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            if (!KillWindowsClient(SDL_GL_GetCurrentWindow())) _exit(3);
            std::this_thread::sleep_for(std::chrono::seconds(30));
            _exit(0);
        },
        ::testing::ExitedWithCode(1), "error: the connection to the display .* was lost");
}

}  // namespace
