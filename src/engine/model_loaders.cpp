#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "context.h"
#include "loaders/gltf_model.h"
#include "loaders/hmi_heightmap.h"
#include "model.h"
#include "read_ahead.h"

namespace eng {

namespace {
ModelLoader& TheModelLoader() {
    static ModelLoader loader = ReadGltfModel;  // glTF models unless another loader is set
    return loader;
}
HeightMapLoader& TheHeightMapLoader() {
    static HeightMapLoader loader = ReadHmiHeightMap;  // ".hmi" unless another loader is set
    return loader;
}

std::string CheckedPath(const std::string& gamePath, const char* operation, const char* what) {
    std::string path = ResolvePath(gamePath);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec))
        Fatal(std::string(operation) + ": the " + what + " " + gamePath + " is missing (looked for " + path + ")");
    return path;
}
}  // namespace

// A model file read once serves every later load of it: the enemies' two
// model sets load the same body, guns and hit zones. Each load still gets a
// model of its own to change. A file changed on disk, or another loader, reads
// afresh.
namespace {
struct ReadModel {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type written;
    std::shared_ptr<const ModelData> model;
};
std::map<std::string, ReadModel>& ReadModels() {
    static std::map<std::string, ReadModel> models;
    return models;
}
}  // namespace

void SetModelLoader(ModelLoader loader) {
    TheModelLoader() = std::move(loader);
    ReadModels().clear();
    ForgetModelsReadAhead();
}
ModelLoader CurrentModelLoader() { return TheModelLoader(); }
void SetHeightMapLoader(HeightMapLoader loader) { TheHeightMapLoader() = std::move(loader); }

std::shared_ptr<const ModelData> LoadModelFile(const std::string& gamePath, const char* operation) {
    std::string path = CheckedPath(gamePath, operation, "model");
    if (!TheModelLoader()) Fatal(std::string(operation) + ": no model loader can read " + gamePath);
    std::error_code sizeError, timeError;
    std::uintmax_t size = std::filesystem::file_size(path, sizeError);
    std::filesystem::file_time_type written = std::filesystem::last_write_time(path, timeError);
    bool known = !sizeError && !timeError;
    auto read = ReadModels().find(path);
    if (known && read != ReadModels().end() && read->second.size == size && read->second.written == written) {
        if (read->second.model->file == gamePath) return read->second.model;
        // The same file by another name: messages name it as this load did.
        auto named = std::make_shared<ModelData>(*read->second.model);
        named->file = gamePath;
        return named;
    }
    std::string error;
    bool failed = false;
    std::shared_ptr<ModelData> model = TakeModelReadAhead(path, &error, &failed);
    if (!model && !failed) model = TheModelLoader()(path, &error);
    if (!model) Fatal(std::string(operation) + ": the model " + gamePath + " cannot be read: " + error);
    model->file = gamePath;
    if (known) ReadModels()[path] = {size, written, model};
    return model;
}

HeightMapData LoadHeightMapFile(const std::string& gamePath, const char* operation) {
    std::string path = CheckedPath(gamePath, operation, "height map");
    if (!TheHeightMapLoader()) Fatal(std::string(operation) + ": no height-map loader can read " + gamePath);
    HeightMapData map;
    std::string error;
    if (!TheHeightMapLoader()(path, &map, &error))
        Fatal(std::string(operation) + ": the height map " + gamePath + " cannot be read: " + error);
    if (map.width < 2 || map.depth < 2 || map.heights.size() != static_cast<size_t>(map.width) * map.depth)
        Fatal(std::string(operation) + ": the height map " + gamePath + " has no usable grid (" +
              std::to_string(map.width) + " x " + std::to_string(map.depth) + " with " +
              std::to_string(map.heights.size()) + " heights)");
    return map;
}

}  // namespace eng
