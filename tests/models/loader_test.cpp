// The engine's model reader on bad files, and the generator's repeatability.
#include <fstream>
#include <iterator>

#include "model_fixture.h"
#include "write_models.h"

namespace {

// Binary mode keeps line-ending bytes unchanged on every platform. A file that cannot be opened
// gives an empty string.
std::string Bytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class LoaderTest : public ModelTest {
protected:
    // Puts the bytes in a temporary file and remembers its path for TearDown. The process id in
    // the name keeps test processes running side by side from overwriting each other's files.
    std::string Write(const std::string& name, const std::string& bytes) {
        std::filesystem::path p = std::filesystem::temp_directory_path() / ("frostrike_bad_" + std::to_string(::getpid()) + name);
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // its path is handed to the reader.
        std::ofstream(p, std::ios::binary) << bytes;
        paths_.push_back(p);
        return p.string();
    }
    void TearDown() override {
        // A name written several times in one test is listed several times; remove simply returns
        // false for a file that is already gone.
        for (auto& p : paths_) std::filesystem::remove(p);
        ModelTest::TearDown();
    }
    std::vector<std::filesystem::path> paths_;
};

TEST_F(LoaderTest, MalformedFilesAreRejectedWithAReason) {
    std::string rider = Bytes(GeneratedModels() / "FRSChar.mdl");
    std::string damagedJson = rider;
    // In a binary glTF the JSON text starts at byte 20, after a 12-byte header and an 8-byte chunk
    // header, so byte 30 damages the JSON and leaves the headers whole.
    damagedJson[30] = '#';
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"empty", "", "empty"},
        {"words", "xof 0303txt 0032\nMesh {}", "not a glTF"},
        {"truncated", rider.substr(0, rider.size() / 2), "not valid glTF"},
        {"json", damagedJson, "not valid glTF"},
        {"text", R"({"asset":{"version":"2.0"},"scenes":[{"nodes":[0]}],"nodes":[{"mesh":3}]})", "does not exist"},
        {"nomesh", R"({"asset":{"version":"2.0"},"scenes":[{"nodes":[]}]})", "no triangles"},
    };
    for (const Case& c : cases) {
        std::string error;
        // Rejection has two parts: a null model, and a message containing the expected reason, so
        // a file refused on other grounds still fails the test.
        EXPECT_EQ(eng::ReadGltfModel(Write(c.name, c.bytes), &error), nullptr) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }
}

// A text model of one triangle on the last of `nodes` (node i the child of
// node i - 1), or with `loop` on a node whose parent is its own child.
std::string NodeChain(int nodes, bool loop) {
    // The buffer's 36 bytes are three vertices of three 4-byte floats, carried inside the JSON so
    // that the model needs no second file.
    std::string json = R"({"asset":{"version":"2.0"},)"
                       R"("buffers":[{"byteLength":36,"uri":"data:application/octet-stream;base64,)"
                       R"(AAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAAAAAAAAgD8AAAAA"}],)"
                       R"("bufferViews":[{"buffer":0,"byteLength":36}],)"
                       R"("accessors":[{"bufferView":0,"componentType":5126,"count":3,"type":"VEC3",)"
                       R"("min":[0,0,0],"max":[1,1,0]}],)"
                       R"("meshes":[{"primitives":[{"attributes":{"POSITION":0}}]}],"nodes":[)";
    // The loop form has two nodes that name each other as child and ignores the node count.
    if (loop) {
        json += R"({"mesh":0,"children":[1]},{"children":[0]})";
    } else {
        // Each node but the last names the next as its child. For three nodes this gives children
        // [1], children [2] and then the mesh, so the reader must descend the whole chain to find
        // a triangle.
        for (int i = 0; i < nodes; ++i)
            json += (i ? "," : "") + (i + 1 < nodes ? R"({"children":[)" + std::to_string(i + 1) + "]}"
                                                    : std::string(R"({"mesh":0})"));
    }
    return json + R"(],"scenes":[{"nodes":[0]}]})";
}

// A long chain and a loop must give different messages, so the depth limit may not be what reports
// the loop.
TEST_F(LoaderTest, ADeepNodeTreeIsToldFromOneWithALoop) {
    const struct {
        const char* name;
        std::string bytes;
        const char* reason;  // "" for a model that loads
    } cases[] = {
        {"a chain of 1000 nodes", NodeChain(1000, false), ""},
        {"a chain of 1002 nodes", NodeChain(1002, false), "the node tree is 1002 levels deep"},
        {"a node below itself", NodeChain(2, true), "the node tree has a loop"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        auto model = eng::ReadGltfModel(Write("chain.gltf", c.bytes), &error);
        // An empty reason marks a model that has to load.
        if (*c.reason == 0) {
            EXPECT_NE(model, nullptr) << error;
        } else {
            EXPECT_EQ(model, nullptr);
            EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        }
    }
}

TEST_F(LoaderTest, ContentDecidesTheFormatNotTheName) {
    std::string error;
    // Model bytes stored under the .x extension are written out again as .glb and must load all
    // the same.
    EXPECT_NE(eng::ReadGltfModel(Write("renamed.glb", Bytes(GeneratedModels() / "pinetree.x")), &error), nullptr) << error;
}

using LoaderDeathTest = LoaderTest;

// EXPECT_EXIT runs each block in a child process, so the exit with code 1 ends the child and not
// the test run. The pattern is matched against the child's error output, with the dot escaped to
// stand for itself.
TEST_F(LoaderDeathTest, AMissingOrBrokenModelEndsTheGameNamingTheFile) {
    EXPECT_EXIT(
        {
            Actor a = Actor::Create();
            a.LoadXFile("nothere.x");
        },
        ::testing::ExitedWithCode(1), "nothere\\.x");
    // This file goes into the shared model folder, because LoadXFile is given only a bare name.
    std::ofstream(GeneratedModels() / "broken.x", std::ios::binary) << "glTF\x02\0\0\0garbage";
    EXPECT_EXIT(
        {
            Actor a = Actor::Create();
            a.LoadXFile("broken.x");
        },
        ::testing::ExitedWithCode(1), "broken\\.x");
    // Failed EXPECT checks do not leave the test, so this still runs and keeps the broken file
    // away from later tests.
    std::filesystem::remove(GeneratedModels() / "broken.x");
}

TEST(ModelGenerator, WritesTheSameBytesEveryTime) {
    // A second folder, named by process id, leaves the shared models untouched for the comparison.
    std::filesystem::path again = std::filesystem::temp_directory_path() / ("frostrike_models_again_" + std::to_string(::getpid()));
    WriteModels(again.string());
    // The catalogue decides which files are compared, each byte for byte.
    for (const auto& f : forge::models::ModelCatalogue())
        EXPECT_EQ(Bytes(GeneratedModels() / f.file), Bytes(again / f.file)) << f.file;
    std::filesystem::remove_all(again);
}

}  // namespace
