// Pictures: names without case, colour keys, replacement and the formats.
#include <sys/resource.h>

#include <cstring>

#include "bmp_file.h"
#include "engine_fixture.h"
#include "texture_registry.h"
#include "texture_store.h"

namespace {

// Writes small pictures into the fixture's folder_, loads them through TextureFactory and checks
// what the eng texture store then holds. LoadTexture returns an index; GetTextureData shows the
// stored record as it stands, while GetTexturePixels, behind Pixels, first reads the pixels in if
// they still wait in the file. So a check on waiting pixels has to come before the first call of
// Pixels. Faults found at load end the process with code 1 and are tested with EXPECT_EXIT,
// whereas faults found later come back as null or false with a reason in a string.
class TexturesTest : public EngineTest {
protected:
    // A 4 x 1 BMP: black, white, near-black (1, 1, 1), red.
    std::string WriteKeyPicture(const std::string& relative) {
        // BMP pixels are stored blue first, so the last triple 0, 0, 255 is red.
        std::vector<uint8_t> bgr = {0, 0, 0, 255, 255, 255, 1, 1, 1, 0, 0, 255};
        std::filesystem::path p = folder_ / relative;
        std::filesystem::create_directories(p.parent_path());
        EXPECT_TRUE(eng::WriteBmp24(p.string(), 4, 1, bgr));
        return p.string();
    }
    // A picture's pixels, read from its file if they wait there.
    static const eng::TextureData* Pixels(int index) {
        // GetTextureData would not do here, because its rgba may still be empty. When the read
        // fails, the reason is printed with the failed check.
        std::string error;
        const eng::TextureData* t = eng::GetTexturePixels(index, &error);
        EXPECT_NE(t, nullptr) << error;
        return t;
    }
    std::vector<uint8_t> Alphas(int index) {
        const eng::TextureData* t = Pixels(index);
        std::vector<uint8_t> a;
        // Alpha is the fourth byte of each pixel, so a 4 x 1 picture is sampled at bytes 3, 7, 11
        // and 15.
        for (size_t i = 3; i < t->rgba.size(); i += 4) a.push_back(t->rgba[i]);
        return a;
    }
    TextureFactory factory_;
};

// Key 0 means no key, so every pixel stays opaque. Opaque black clears the first pixel but leaves
// (1, 1, 1) alone, which shows that the match has no tolerance. The key -1 has all bits set, which
// is opaque white, and clears only the second pixel.
TEST_F(TexturesTest, ColourKeyClearsExactlyThatColour) {
    WriteKeyPicture("Textures/key.bmp");
    struct Case {
        int32_t key;
        std::vector<uint8_t> alphas;
    } cases[] = {
        {0, {255, 255, 255, 255}},
        {EngineGlobals::RGBA(0, 0, 0, 1), {0, 255, 255, 255}},
        {-1, {255, 0, 255, 255}},
    };
    int n = 0;
    for (const Case& c : cases) {
        // The counter gives each case a name of its own, key0 to key2; with one shared name a
        // later load would replace the earlier picture.
        int index = factory_.LoadTexture("Textures\\key.bmp", "key" + std::to_string(n++), c.key);
        EXPECT_EQ(Alphas(index), c.alphas) << c.key;
        const eng::TextureData* t = eng::GetTextureData(index);
        EXPECT_EQ(t->width, 4);
        EXPECT_EQ(t->height, 1);
        // Byte 12 is the red channel of the fourth pixel, 3 pixels of 4 bytes further on.
        EXPECT_EQ(t->rgba[12], 255) << "red stays red";
    }
}

TEST_F(TexturesTest, DroppedPixelsAreReadAgainFromTheFileWithTheirKey) {
    const std::string path = WriteKeyPicture("Textures/key.bmp");
    const int keyed = factory_.LoadTexture("Textures\\key.bmp", "keyed", -1);
    // This has to be a copy: dropping empties the stored vector, and the restored pixels are
    // compared with what was there before.
    const std::vector<uint8_t> before = eng::GetTextureData(keyed)->rgba;
    eng::DropTexturePixels(keyed);
    // The pointer is taken once and read again after the restore, so the record must be refilled
    // in place and not moved.
    const eng::TextureData* t = eng::GetTextureData(keyed);
    EXPECT_TRUE(t->pixelsDropped);
    // Capacity is checked because clearing a vector makes its size zero yet keeps its memory.
    EXPECT_EQ(t->rgba.capacity(), 0u) << "the pixels' memory is given back";
    EXPECT_EQ(t->width, 4) << "the size stays known";
    std::string error;
    ASSERT_TRUE(eng::RestoreTexturePixels(keyed, &error)) << error;
    EXPECT_EQ(t->rgba, before) << "the same pixels, white keyed out again";
    EXPECT_FALSE(t->pixelsDropped);

    // The file gone, or changed under the game: the reason names it.
    eng::DropTexturePixels(keyed);
    // The pixels were dropped just before, so the restore has to go to the file and cannot answer
    // from memory.
    std::filesystem::remove(path);
    EXPECT_FALSE(eng::RestoreTexturePixels(keyed, &error));
    EXPECT_NE(error.find("key.bmp"), std::string::npos) << error;
    // Six grey pixels in a file recorded as four wide. The file itself is a sound picture; it is
    // refused because its size no longer agrees with the record, and the reason gives the size
    // found, 6x1.
    std::vector<uint8_t> wider(6 * 3, 128);
    ASSERT_TRUE(eng::WriteBmp24(path, 6, 1, wider));
    EXPECT_FALSE(eng::RestoreTexturePixels(keyed, &error));
    EXPECT_NE(error.find("6x1"), std::string::npos) << error;
    // Two failed restores must leave the record marked as dropped, so that nobody takes its empty
    // rgba for a picture.
    EXPECT_TRUE(eng::GetTextureData(keyed)->pixelsDropped);
}

// No file stands behind this picture, so its pixels could not be read again. Dropping must
// therefore leave it untouched: one pixel, 4 bytes.
TEST_F(TexturesTest, APictureMadeInMemoryKeepsItsPixels) {
    eng::TextureData made;
    made.name = "made";
    made.width = made.height = 1;
    made.rgba = {1, 2, 3, 255};
    const int index = eng::StoreTexture(made);
    eng::DropTexturePixels(index);
    EXPECT_FALSE(eng::GetTextureData(index)->pixelsDropped);
    EXPECT_EQ(eng::GetTextureData(index)->rgba.size(), 4u);
}

TEST_F(TexturesTest, NamesIgnoreCaseAndReloadingReplacesUnderTheSameIndex) {
    WriteKeyPicture("Textures/sky.bmp");
    int front = factory_.LoadTexture("Textures\\sky.bmp", "Front");
    int other = factory_.LoadTexture("Textures\\sky.bmp", "Back");
    EXPECT_NE(front, other);
    EXPECT_EQ(EngineGlobals::GetTexture("front"), front);
    EXPECT_EQ(EngineGlobals::GetTexture("FRONT"), front);
    // An unknown name gives 0, the same number that Mesh::SetTexture accepts as no texture.
    EXPECT_EQ(EngineGlobals::GetTexture("nothing"), 0);
    // The number is copied out now, because the reload changes the record under the same index.
    // The higher version is then the sign that the contents are new.
    uint64_t version = eng::GetTextureData(front)->version;
    int again = factory_.LoadTexture("Textures\\sky.bmp", "FRONT", -1);
    EXPECT_EQ(again, front);
    EXPECT_GT(eng::GetTextureData(front)->version, version);
    // The first spelling is kept, although the reload asked for FRONT.
    EXPECT_EQ(eng::GetTextureData(front)->name, "Front");
    // The second pixel is white, which the key -1 clears; on the first load it had no key.
    EXPECT_EQ(Alphas(front)[1], 0) << "the new picture, with its colour key";
    // Three loads under two different names make two textures.
    EXPECT_EQ(eng::TextureCount(), 2);
}

TEST_F(TexturesTest, UncompressedAndDxt1DdsPicturesDecode) {
    // Builds the 128 bytes before the pixel data: the four letters of the mark and 31
    // little-endian words. Word i lies at byte 4 + 4 * i, and the height comes before the width.
    // The words from 18 on describe the pixel format: its size, flags, four-letter code, bits per
    // pixel and the four channel masks.
    auto header = [](uint32_t w, uint32_t h, uint32_t pfFlags, const char* fourCC, uint32_t bits, uint32_t r,
                     uint32_t g, uint32_t b, uint32_t a) {
        std::string out = "DDS ";
        std::vector<uint32_t> words(31, 0);
        words[0] = 124;
        words[1] = 0x1007;
        words[2] = h;
        words[3] = w;
        words[18] = 32;
        words[19] = pfFlags;
        // Without a code the word stays 0, and the masks alone describe the pixels.
        if (fourCC) std::memcpy(&words[20], fourCC, 4);
        words[21] = bits;
        words[22] = r;
        words[23] = g;
        words[24] = b;
        words[25] = a;
        out.append(reinterpret_cast<const char*>(words.data()), words.size() * 4);
        return out;
    };
    // 2 x 1, 32-bit BGRA: a half-transparent blue pixel and an opaque green one.
    std::string argb = header(2, 1, 0x41, nullptr, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000);
    // The length is passed because the data holds zero bytes, at which a plain literal would end.
    // The first pixel, FF 00 00 80, is the little-endian value 0x800000FF: blue 255 and alpha 128,
    // so it comes out as 0, 0, 255, 128.
    argb += std::string("\xFF\x00\x00\x80\x00\xFF\x00\xFF", 8);
    WriteFile("ScrTex/argb.dds", argb);
    int t = factory_.LoadTexture("ScrTex\\argb.dds", "argb");
    const eng::TextureData* d = Pixels(t);
    EXPECT_EQ(std::vector<uint8_t>(d->rgba.begin(), d->rgba.end()),
              (std::vector<uint8_t>{0, 0, 255, 128, 0, 255, 0, 255}));
    // The other layouts: red first in the pixel (masks the other way round),
    // and 24-bit blue-green-red with no alpha.
    std::string rgba = header(1, 1, 0x41, nullptr, 32, 0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000);
    // The red mask covers the lowest byte, so the bytes come out in the order they were written.
    rgba += std::string("\x10\x20\x30\x40", 4);
    WriteFile("ScrTex/rgba.dds", rgba);
    d = Pixels(factory_.LoadTexture("ScrTex\\rgba.dds", "rgba"));
    EXPECT_EQ(d->rgba, (std::vector<uint8_t>{0x10, 0x20, 0x30, 0x40}));
    std::string bgr = header(1, 1, 0x40, nullptr, 24, 0x00FF0000, 0x0000FF00, 0x000000FF, 0);
    // With no alpha mask the pixel becomes opaque, and 10 20 30 turns round to 30 20 10.
    bgr += std::string("\x10\x20\x30", 3);
    WriteFile("ScrTex/bgr.dds", bgr);
    d = Pixels(factory_.LoadTexture("ScrTex\\bgr.dds", "bgr"));
    EXPECT_EQ(d->rgba, (std::vector<uint8_t>{0x30, 0x20, 0x10, 255}));
    // One DXT1 block 4 x 4, all of colour 0 (pure red in 5:6:5).
    std::string dxt = header(4, 4, 0x4, "DXT1", 0, 0, 0, 0, 0);
    // A DXT1 block is two 16-bit colours followed by 16 two-bit choices. 00 F8 is 0xF800, where
    // only the five red bits are set, and the zero choices pick that colour for every pixel.
    dxt += std::string("\x00\xF8\x00\x00\x00\x00\x00\x00", 8);
    WriteFile("ScrTex/red.dds", dxt);
    t = factory_.LoadTexture("ScrTex\\red.dds", "red");
    d = Pixels(t);
    ASSERT_EQ(d->rgba.size(), 64u);
    for (size_t i = 0; i < 64; i += 4) EXPECT_EQ((std::array<uint8_t, 4>{d->rgba[i], d->rgba[i + 1], d->rgba[i + 2], d->rgba[i + 3]}), (std::array<uint8_t, 4>{255, 0, 0, 255}));
}

TEST_F(TexturesTest, MissingOrBrokenPicturesNameTheFile) {
    // The load runs in a child process, so the test goes on after the exit. In the pattern a dot
    // matches any character, here the backslash of the path.
    EXPECT_EXIT(factory_.LoadTexture("Textures\\gone.jpg", "gone"), ::testing::ExitedWithCode(1),
                "TextureFactory.LoadTexture: the picture Textures.gone.jpg is missing");
    WriteFile("Textures/bad.png", "not a picture");
    EXPECT_EXIT(factory_.LoadTexture("Textures\\bad.png", "bad"), ::testing::ExitedWithCode(1),
                "the picture Textures.bad.png cannot be read: unsupported or damaged picture");
    // The header has its full length, but width and height are both 0, so the size is what gets
    // refused.
    WriteFile("Textures/odd.dds", "DDS " + std::string(124, '\0'));
    EXPECT_EXIT(factory_.LoadTexture("Textures\\odd.dds", "odd"), ::testing::ExitedWithCode(1),
                "the picture Textures.odd.dds cannot be read: impossible picture size");
}

TEST_F(TexturesTest, ADdsPicturesPixelsWaitUntilWantedButItsFaultsAreFoundAtLoad) {
    // 2 x 2, 32-bit BGRA, every pixel (10, 20, 30, 40).
    std::vector<uint32_t> words(31, 0);
    words[0] = 124;
    words[2] = words[3] = 2;
    words[18] = 32;
    words[19] = 0x41;
    words[21] = 32;
    words[22] = 0x00FF0000;
    words[23] = 0x0000FF00;
    words[24] = 0x000000FF;
    words[25] = 0xFF000000;
    const std::string header = "DDS " + std::string(reinterpret_cast<const char*>(words.data()), words.size() * 4);
    std::string pixels;
    // Stored blue first: 1E, 14, 0A, 28 is blue 30, green 20, red 10, alpha 40.
    for (int i = 0; i < 4; ++i) pixels += std::string("\x1E\x14\x0A\x28", 4);
    WriteFile("ScrTex/wait.dds", header + pixels);
    const int t = factory_.LoadTexture("ScrTex\\wait.dds", "wait");
    const eng::TextureData* d = eng::GetTextureData(t);
    EXPECT_EQ(d->width, 2);
    EXPECT_EQ(d->height, 2);
    EXPECT_TRUE(d->rgba.empty()) << "nothing has wanted the pixels yet";
    EXPECT_EQ(Pixels(t)->rgba, (std::vector<uint8_t>{10, 20, 30, 40, 10, 20, 30, 40, 10, 20, 30, 40, 10, 20, 30, 40}));
    // Keyed, the key reaches the pixels when they are read.
    const int keyed = factory_.LoadTexture("ScrTex\\wait.dds", "waitkeyed",
                                           EngineGlobals::RGBA(10 / 255.0f, 20 / 255.0f, 30 / 255.0f, 1));
    EXPECT_EQ(Alphas(keyed), (std::vector<uint8_t>{0, 0, 0, 0}));
    // A file one byte short is refused at load, as when its pixels were read there.
    WriteFile("ScrTex/short.dds", header + pixels.substr(1));
    EXPECT_EXIT(factory_.LoadTexture("ScrTex\\short.dds", "short"), ::testing::ExitedWithCode(1),
                "the picture ScrTex.short.dds cannot be read: the DDS picture data is cut short");
    // A file changed after its load is reported when its pixels are wanted.
    const int late = factory_.LoadTexture("ScrTex\\wait.dds", "late");
    // The file shrinks to 13 bytes, less than its header, after a load that found it whole.
    // Nothing has asked for the pixels of late before this, so they must now come from the damaged
    // file.
    WriteFile("ScrTex/wait.dds", header.substr(0, 12) + "x");
    std::string error;
    EXPECT_EQ(eng::GetTexturePixels(late, &error), nullptr);
    EXPECT_NE(error.find("ScrTex\\wait.dds"), std::string::npos) << error;
}

// The peak memory of this process so far, in MB.
long PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in kilobytes. It is a high-water mark that never falls, so memory
    // taken and freed again still shows.
    return usage.ru_maxrss / 1024;
}

TEST_F(TexturesTest, DamagedPicturesAreRefusedBeforeTheyCostAnyMemory) {
    // A DXT1 header of 16384 x 16384 with a kilobyte of blocks: a gigabyte of
    // pixels if they were made before the data was measured.
    std::vector<uint32_t> words(31, 0);
    words[0] = 124;
    // 16384 x 16384 pixels of 4 bytes make 1 GB. DXT1 takes half a byte per pixel, so the file
    // would need 128 MB of blocks and holds 1 KB.
    words[2] = words[3] = 16384;
    words[18] = 32;
    words[19] = 0x4;
    std::memcpy(&words[20], "DXT1", 4);
    std::string huge = "DDS " + std::string(reinterpret_cast<const char*>(words.data()), words.size() * 4);
    WriteFile("ScrTex/huge.dds", huge + std::string(1024, '\x55'));
    // A 64 x 64 BMP with only the first third of its rows.
    std::vector<uint8_t> bgr(64 * 64 * 3, 200);
    std::filesystem::create_directories(folder_ / "Textures");
    ASSERT_TRUE(eng::WriteBmp24((folder_ / "Textures/whole.bmp").string(), 64, 64, bgr));
    std::ifstream in(folder_ / "Textures/whole.bmp", std::ios::binary);
    const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The header lies in the part that is kept, so the size still reads as 64 x 64 and only rows
    // are missing.
    WriteFile("Textures/third.bmp", whole.substr(0, whole.size() / 3));
    // /dev/zero never ends, so a reader that went on to the end of the file would not return. The
    // check has to look at what the link points to.
    std::filesystem::create_symlink("/dev/zero", folder_ / "Textures/zero.jpg");
    const struct {
        const char* file;
        const char* reason;
    } cases[] = {
        {"ScrTex/huge.dds", "the DDS picture data is cut short"},
        {"Textures/third.bmp", "the BMP picture data is cut short"},
        {"Textures/zero.jpg", "is not a regular file"},
    };
    // Taken after the pictures are made, so that the cost of making them is not counted.
    const long before = PeakMegabytes();
    for (const auto& c : cases) {
        eng::TextureData picture;
        std::string error;
        EXPECT_FALSE(eng::DecodePicture((folder_ / c.file).string(), &picture, &error)) << c.file;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.file << ": " << error;
        EXPECT_TRUE(picture.rgba.empty()) << c.file;
    }
    EXPECT_LT(PeakMegabytes() - before, 64) << "MB taken on the way to refusing them";
    eng::TextureData picture;
    std::string error;
    // The uncut file decodes, which shows that third.bmp was refused for its length and not for
    // its format.
    EXPECT_TRUE(eng::DecodePicture((folder_ / "Textures/whole.bmp").string(), &picture, &error)) << error;
}

TEST_F(TexturesTest, UnknownTextureIndexIsAnError) {
    Mesh m = scene_.CreateMesh();
    // The wall gives the mesh its one group, number 0, which the last message counts.
    m.AddWall(0, 0, 0, 1, 0, 1, 0, 1, 1);
    m.SetTexture(0);  // no texture is fine
    EXPECT_EXIT(m.SetTexture(9), ::testing::ExitedWithCode(1), "Mesh.SetTexture: there is no texture 9");
    EXPECT_EXIT(m.SetTexture(0, 3), ::testing::ExitedWithCode(1), "Mesh.SetTexture: mesh \"\" has no group 3 .it has 1.");
}

TEST_F(TexturesTest, MaterialsAreFoundByNameWithoutCase) {
    MaterialFactory materials;
    int master = materials.CreateMaterial("master");
    // Creating a name again, in any case, gives back the existing material and not a second one.
    EXPECT_EQ(materials.CreateMaterial("Master"), master);
    EXPECT_EQ(EngineGlobals::GetMaterial("MASTER"), master);
    EXPECT_EQ(EngineGlobals::GetMaterial("none"), 0);
    materials.SetDiffuse(master, 0.5f, 0.25f, 1, 1);
    // Material numbers start at 1, since 0 means not found, so the list is read at one less.
    EXPECT_FLOAT_EQ(eng::TheWorld().materials[master - 1].diffuse.g, 0.25f);
    EXPECT_EXIT(materials.SetAmbient(5, 1, 1, 1, 1), ::testing::ExitedWithCode(1),
                "MaterialFactory.SetAmbient: there is no material 5");
}

}  // namespace
