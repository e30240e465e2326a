// The picture loaders (DDS of our own, BMP and JPEG through stb_image): the
// first byte picks the file's extension, the rest is the file. A refusal
// with a reason, or a picture whose pixels fill its size.
#include "support.h"
#include "texture_registry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    static const char* const kNames[] = {"picture.dds", "picture.bmp", "picture.jpg"};
    std::string path = fuzz::WriteInput(kNames[data[0] % 3], data + 1, size - 1);
    eng::TextureData picture;
    std::string error;
    if (!eng::DecodePicture(path, &picture, &error)) {
        fuzz::Require(!error.empty(), "a refused picture without a reason");
        return 0;
    }
    fuzz::Require(picture.width > 0 && picture.height > 0, "a picture without pixels was accepted");
    fuzz::Require(picture.rgba.size() == static_cast<size_t>(picture.width) * picture.height * 4,
                  "the pixels do not fill the picture's size");
    return 0;
}
