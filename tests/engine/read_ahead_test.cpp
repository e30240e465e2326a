// Reading ahead: what a load takes from the thread is exactly what it would
// have read itself, a file changed since is read again, and a model is read
// once, by the loader that is set.
#include <atomic>
#include <chrono>
#include <thread>

#include "bmp_file.h"
#include "engine_fixture.h"
#include "texture_registry.h"
#include "texture_store.h"

namespace {

// The tests compare loads with and without reading ahead. Loaders set by a test may refer to its
// local variables, so TearDown removes them before they can be called again.
class ReadAheadTest : public EngineTest {
protected:
    void TearDown() override {
        eng::SetModelLoader(nullptr);
        EngineTest::TearDown();
    }
    // Until the thread has read all it was given (a few small files).
    static void WaitForTheThread() {
        // Both counts cover pictures and models, and missing files too. Tests wait here before
        // they load or change a file, so that the outcome does not hang on timing.
        while (eng::ReadAheadProgress().read < eng::ReadAheadProgress().given)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Writes a picture one row high, three bytes a pixel, all of one grey but for the first. A
    // failed ASSERT leaves only this helper, not the test that called it.
    void WriteBmp(const std::string& relative, int width, uint8_t shade) {
        std::vector<uint8_t> bgr(static_cast<size_t>(width) * 3, shade);
        bgr[0] = 255;  // one white pixel for the white key
        bgr[1] = bgr[2] = 255;
        std::filesystem::create_directories((folder_ / relative).parent_path());
        ASSERT_TRUE(eng::WriteBmp24((folder_ / relative).string(), width, 1, bgr));
    }
    // A copy of what a load gave, so that it can still be compared after the textures are cleared.
    struct Loaded {
        int index = 0;
        std::string error;
        std::vector<uint8_t> rgba;
        int width = 0;
        bool pixelsDropped = false;
    };
    Loaded Load(const eng::PictureAhead& p) {
        Loaded l;
        l.index = factory_.TryLoadTexture(p.file, p.file, p.colorKey, &l.error);
        // A failed load has no texture data; the fields then keep their defaults, and failures
        // compare like successes.
        if (const eng::TextureData* t = eng::GetTextureData(l.index)) {
            l.rgba = t->rgba;
            l.width = t->width;
            l.pixelsDropped = t->pixelsDropped;
        }
        return l;
    }
    TextureFactory factory_;
};

// The same five files are loaded twice, first directly and then after the thread has read them.
// Index, error text, pixels and width must agree for good and bad files alike.
TEST_F(ReadAheadTest, APictureFromTheThreadIsWhatTheLoadWouldReadAndSoIsEachFailure) {
    WriteBmp("Pics/plain.bmp", 3, 40);
    WriteBmp("Pics/keyed.bmp", 5, 90);
    WriteFile("Pics/broken.jpg", "this is no picture at all");
    WriteFile("Pics/short.dds", "DDS short");
    const std::vector<eng::PictureAhead> pictures = {{"Pics\\plain.bmp", 0},
                                                     {"Pics\\keyed.bmp", -1},
                                                     {"Pics\\broken.jpg", 0},
                                                     {"Pics\\short.dds", 0},
                                                     {"Pics\\missing.bmp", 0}};
    std::vector<Loaded> read;
    for (const eng::PictureAhead& p : pictures) read.push_back(Load(p));
    // Drops the first pass's textures so that the second starts without them; the copies in read
    // stay.
    eng::ClearTextures();

    eng::ReadAhead(pictures, {});
    WaitForTheThread();
    for (size_t i = 0; i < pictures.size(); ++i) {
        const Loaded ahead = Load(pictures[i]);
        EXPECT_EQ(ahead.index != 0, read[i].index != 0) << pictures[i].file;
        EXPECT_EQ(ahead.error, read[i].error) << pictures[i].file;
        EXPECT_EQ(ahead.rgba, read[i].rgba) << pictures[i].file;
        EXPECT_EQ(ahead.width, read[i].width) << pictures[i].file;
        EXPECT_EQ(ahead.pixelsDropped, read[i].pixelsDropped) << pictures[i].file;
    }
    // Five pixels of four bytes make 20. Byte 3 is the alpha of the first pixel, the white one
    // that the key of -1 turns transparent.
    ASSERT_EQ(read[1].rgba.size(), 20u);
    EXPECT_EQ(read[1].rgba[3], 0) << "the white key was applied";
    EXPECT_NE(read[2].error.find("broken.jpg"), std::string::npos) << read[2].error;
    const eng::ReadAheadCounts counts = eng::ReadAheadProgress();
    EXPECT_EQ(counts.given, 5);
    EXPECT_EQ(counts.asked, 4) << "a missing file is found missing before anything is read";
    EXPECT_EQ(counts.unlisted, 0);

    // A second load of a file, and one nobody listed: each read by the load.
    EXPECT_EQ(Load(pictures[0]).rgba, read[0].rgba);
    WriteBmp("Pics/other.bmp", 2, 10);
    EXPECT_NE(Load({"Pics\\other.bmp", 0}).index, 0);
    // Only other.bmp counts as unlisted; the repeated load of plain.bmp does not, since that file
    // was on the list.
    EXPECT_EQ(eng::ReadAheadProgress().unlisted, 1);
    eng::EndReadAhead();
    WriteBmp("Pics/later.bmp", 2, 10);
    EXPECT_NE(Load({"Pics\\later.bmp", 0}).index, 0);
    EXPECT_EQ(eng::ReadAheadProgress().unlisted, 1) << "after the end nothing is counted";
}

// The new picture is 6 wide; a load that took the thread's stale copy would give 4.
TEST_F(ReadAheadTest, AFileChangedAfterItWasReadIsReadAgain) {
    WriteBmp("Pics/sky.bmp", 4, 50);
    eng::ReadAhead({{"Pics\\sky.bmp", 0}}, {});
    WaitForTheThread();
    WriteBmp("Pics/sky.bmp", 6, 50);
    EXPECT_EQ(Load({"Pics\\sky.bmp", 0}).width, 6);
}

TEST_F(ReadAheadTest, AModelIsReadOnceOnTheThreadByTheLoaderThatIsSet) {
    WriteFile("Models/arm.x", "fixture");
    // Atomic because the loader writes them on the reading thread while the test reads them on its
    // own.
    std::atomic<int> reads{0};
    std::atomic<bool> onTheThread{false};
    const std::thread::id main = std::this_thread::get_id();
    eng::SetModelLoader([&](const std::string&, std::string*) {
        ++reads;
        onTheThread = std::this_thread::get_id() != main;
        return std::make_shared<eng::ModelData>();
    });
    eng::ReadAhead({}, {"Models\\arm.x"});
    WaitForTheThread();
    EXPECT_EQ(reads, 1);
    EXPECT_TRUE(onTheThread);
    std::shared_ptr<const eng::ModelData> model = eng::LoadModelFile("Models\\arm.x", "test");
    EXPECT_EQ(reads, 1) << "the load took the thread's model";
    // The loader returned an empty model, so the name is filled in outside it, spelled as the
    // caller gave it.
    EXPECT_EQ(model->file, "Models\\arm.x");

    // A loader set after the thread read the file: the load uses the new one.
    eng::SetModelLoader(nullptr);
    // The thread handles this file while no loader is set. What it got belongs to that setting and
    // must not be handed out once another loader is there.
    eng::ReadAhead({}, {"Models\\arm.x"});
    WaitForTheThread();
    std::atomic<int> newReads{0};
    eng::SetModelLoader([&](const std::string&, std::string*) {
        ++newReads;
        return std::make_shared<eng::ModelData>();
    });
    eng::LoadModelFile("Models\\arm.x", "test");
    // The one call comes from the load itself.
    EXPECT_EQ(newReads, 1);
}

// A failure on the thread ends nothing there. It surfaces when the model is asked for, under the
// name of the operation that asked.
TEST_F(ReadAheadTest, AModelTheLoaderCannotReadFailsAsItWouldUnread) {
    WriteFile("Models/bad.x", "fixture");
    eng::SetModelLoader([](const std::string&, std::string* error) {
        *error = "no meshes in it";
        return std::shared_ptr<eng::ModelData>();
    });
    eng::ReadAhead({}, {"Models\\bad.x"});
    WaitForTheThread();
    // The text is a pattern, so the dot after Models stands for the backslash.
    EXPECT_EXIT(eng::LoadModelFile("Models\\bad.x", "Actor.LoadXFile"), ::testing::ExitedWithCode(1),
                "Actor.LoadXFile: the model Models.bad.x cannot be read: no meshes in it");
}

}  // namespace
