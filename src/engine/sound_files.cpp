// Lengths of music files, so that a track ends on the engine clock even
// without a device.
#include <mpg123.h>

#include "audio.h"

namespace eng {

double Mp3DurationSeconds(const std::string& path) {
    static bool initialised = [] {
#if MPG123_API_VERSION < 46
        mpg123_init();
#endif
        return true;
    }();
    (void)initialised;
    int err = MPG123_OK;
    mpg123_handle* mh = mpg123_new(nullptr, &err);
    if (!mh) return -1;
    mpg123_param(mh, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    double seconds = -1;
    if (mpg123_open(mh, path.c_str()) == MPG123_OK) {
        long rate = 0;
        int channels = 0, encoding = 0;
        if (mpg123_getformat(mh, &rate, &channels, &encoding) == MPG123_OK && rate > 0) {
            mpg123_scan(mh);
            off_t samples = mpg123_length(mh);
            if (samples > 0) seconds = static_cast<double>(samples) / rate;
        }
        mpg123_close(mh);
    }
    mpg123_delete(mh);
    return seconds;
}

}  // namespace eng
