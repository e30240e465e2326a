// MP3 set-up, from whatever a music folder holds under a ".mp3" name: the
// length the music player's clock gives a track, and the opening of the
// track's stream (without a sound device it ends at the missing source).
#include <cmath>

#include "audio.h"
#include "openal/mp3_stream.h"
#include "support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string path = fuzz::WriteInput("track.mp3", data, size);
    double seconds = eng::Mp3DurationSeconds(path);
    fuzz::Require(seconds == -1 || (std::isfinite(seconds) && seconds > 0), "a track length that is not a length");
    std::string error;
    std::unique_ptr<eng::openal::Mp3Stream> stream = eng::openal::Mp3Stream::Open(path, &error);
    fuzz::Require(stream != nullptr || !error.empty(), "a refused track without a reason");
    return 0;
}
