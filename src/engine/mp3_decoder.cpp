#include "mp3_decoder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <mpg123.h>

#include "file_bytes.h"

namespace eng {
namespace {

// Tags name what people typed: a few words are enough, control characters
// and the padding of fixed fields are not text.
constexpr size_t kLongestTag = 120;

std::string CleanTag(std::string text) {
    std::string out;
    for (char c : text) {
        if (c == '\0') break;
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
        out += c;
    }
    size_t first = out.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    out = out.substr(first, out.find_last_not_of(' ') - first + 1);
    if (out.size() > kLongestTag) {
        size_t cut = kLongestTag;
        // Not inside a character.
        while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) --cut;
        out.resize(cut);
    }
    return out;
}

std::string FromV2(const mpg123_string* s) {
    if (s == nullptr || s->p == nullptr || s->fill == 0) return "";
    return CleanTag(std::string(s->p, s->fill));
}

// ID3v1 fields are Latin-1, fixed width, padded with NULs or spaces.
std::string FromV1(const char* field, size_t width) {
    std::string utf8;
    for (size_t i = 0; i < width && field[i] != '\0'; ++i) {
        unsigned char c = static_cast<unsigned char>(field[i]);
        if (c < 0x80) {
            utf8 += static_cast<char>(c);
        } else {
            utf8 += static_cast<char>(0xC0 | (c >> 6));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return CleanTag(utf8);
}

void InitDecoderLibrary() {
    static bool done = [] {
#if MPG123_API_VERSION < 46
        mpg123_init();
#endif
        return true;
    }();
    (void)done;
}

}  // namespace

Mp3Decoder::~Mp3Decoder() { Close(); }

void Mp3Decoder::Close() {
    if (decoder_ != nullptr) {
        mpg123_close(decoder_);
        mpg123_delete(decoder_);
        decoder_ = nullptr;
    }
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    rate_ = 0;
    channels_ = 0;
    path_.clear();
}

bool Mp3Decoder::Open(const std::string& path, std::string* error) {
    Close();
    InitDecoderLibrary();
    // A FIFO or a device under a ".mp3" name would be read for ever.
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    struct stat info {};
    if (fd_ < 0 || ::fstat(fd_, &info) != 0) {
        *error = "cannot be opened";
        Close();
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        *error = FileReadProblem(FileRead::kNotAFile, path, 0);
        Close();
        return false;
    }
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
    int err = MPG123_OK;
    decoder_ = mpg123_new(nullptr, &err);
    if (decoder_ == nullptr) {
        *error = "no MP3 decoder";
        Close();
        return false;
    }
    mpg123_param(decoder_, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    int encoding = 0;
    if (mpg123_open_fd(decoder_, fd_) != MPG123_OK ||
        mpg123_getformat(decoder_, &rate_, &channels_, &encoding) != MPG123_OK) {
        *error = "not a playable MP3 file (no MP3 frames found)";
        Close();
        return false;
    }
    if (rate_ < 8000 || rate_ > 48000 || channels_ < 1 || channels_ > 2) {
        *error = "not a playable MP3 file (" + std::to_string(channels_) + " channels at " + std::to_string(rate_) + " Hz)";
        Close();
        return false;
    }
    // Always 16-bit samples at the first frame's rate and channels: a track
    // that changes them part way is converted or, where it cannot be, ends.
    mpg123_format_none(decoder_);
    mpg123_format(decoder_, rate_, channels_, MPG123_ENC_SIGNED_16);
    path_ = path;
    return true;
}

size_t Mp3Decoder::Read(unsigned char* out, size_t bytes) {
    if (decoder_ == nullptr) return 0;
    bytes -= bytes % FrameBytes();
    size_t filled = 0;
    while (filled < bytes) {
        size_t got = 0;
        const int result = mpg123_read(decoder_, out + filled, bytes - filled, &got);
        filled += got;
        if (result == MPG123_NEW_FORMAT) continue;
        if (result != MPG123_OK || got == 0) break;  // the end, or a stream that cannot go on
    }
    return filled - filled % FrameBytes();
}

// The track is opened afresh rather than sought: a damaged track's own
// table of contents can send a seek anywhere, where a fresh start plays
// exactly what the first one did.
bool Mp3Decoder::Rewind() {
    if (decoder_ == nullptr) return false;
    const std::string path = path_;
    std::string error;
    return Open(path, &error);
}

// Scanning a track whose header disagrees with its frames (a file cut
// short) changes where its decoder starts: the measuring is done apart. A
// scan reads the whole track, the ID3v1 tag at its end included.
void Mp3Decoder::Measure(double* seconds, Mp3Tags* tags) const {
    if (seconds) *seconds = -1;
    if (tags) *tags = Mp3Tags();
    if (decoder_ == nullptr) return;
    Mp3Decoder measure;
    std::string error;
    if (!measure.Open(path_, &error)) return;
    if (mpg123_scan(measure.decoder_) == MPG123_OK && seconds) {
        const off_t samples = mpg123_length(measure.decoder_);
        if (samples > 0) *seconds = static_cast<double>(samples) / static_cast<double>(measure.rate_);
    }
    if (!tags) return;
    mpg123_id3v1* v1 = nullptr;
    mpg123_id3v2* v2 = nullptr;
    bool tagged = (mpg123_meta_check(measure.decoder_) & MPG123_ID3) != 0;
    if (!tagged || mpg123_id3(measure.decoder_, &v1, &v2) != MPG123_OK) return;
    if (v2 != nullptr) {
        tags->title = FromV2(v2->title);
        tags->artist = FromV2(v2->artist);
    }
    if (v1 != nullptr) {
        if (tags->title.empty()) tags->title = FromV1(v1->title, sizeof v1->title);
        if (tags->artist.empty()) tags->artist = FromV1(v1->artist, sizeof v1->artist);
    }
}

double Mp3Decoder::Seconds() const {
    double seconds = -1;
    Measure(&seconds, nullptr);
    return seconds;
}

Mp3Tags Mp3Decoder::Tags() const {
    Mp3Tags tags;
    Measure(nullptr, &tags);
    return tags;
}

}  // namespace eng
