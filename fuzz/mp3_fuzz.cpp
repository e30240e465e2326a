// MP3 tracks, from whatever a music folder holds under a ".mp3" name,
// through our own code around the system's decoder: the decoder's set-up
// and its refusals, reading a track to its end in uneven pieces, winding it
// back (also after measuring its length), its tags, and the stream that feeds a sound
// device, driven pump by pump through OpenAL's loopback device: play, the
// buffers refilled as they play out, pause, stop, play again, the end.
#include <algorithm>
#include <cmath>
#include <vector>

#include "mp3_decoder.h"
#include "openal/mp3_stream.h"
#include "openal/openal_output.h"
#include "support.h"

namespace {

eng::openal::OpenAlOutput* Mixer() {
    static std::unique_ptr<eng::openal::OpenAlOutput> mixer = [] {
        std::string error;
        auto out = eng::openal::OpenAlOutput::OpenLoopback(22050, &error);
        if (!out) fuzz::Finding("no OpenAL loopback device: " + error);
        return out;
    }();
    return mixer.get();
}

// Reads the track in pieces of changing size: the bytes read, at most `most`.
std::vector<unsigned char> ReadTrack(eng::Mp3Decoder& track, size_t most) {
    std::vector<unsigned char> all, piece(6000);
    const size_t sizes[] = {4096, 1, 4095, 6000, 2, 333};
    for (size_t i = 0; all.size() < most; ++i) {
        const size_t asked = sizes[i % std::size(sizes)];
        const size_t got = track.Read(piece.data(), asked);
        fuzz::Require(got <= asked && got % track.FrameBytes() == 0, "a read of part of a frame, or more than asked");
        if (got == 0) {
            if (asked >= track.FrameBytes()) break;  // the end
            continue;
        }
        all.insert(all.end(), piece.begin(), piece.begin() + static_cast<std::ptrdiff_t>(got));
    }
    return all;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string path = fuzz::WriteInput("track.mp3", data, size);
    // At most about three seconds of sound are looked at.
    constexpr size_t kMostBytes = 48000 * 4 * 3;

    eng::Mp3Decoder track;
    std::string error;
    const bool opened = track.Open(path, &error);
    if (!opened) {
        fuzz::Require(!error.empty(), "a refused track without a reason");
    } else {
        fuzz::Require(track.Rate() >= 8000 && track.Rate() <= 48000 && track.Channels() >= 1 && track.Channels() <= 2,
                      "an accepted track with an impossible format");
        const std::vector<unsigned char> first = ReadTrack(track, kMostBytes);
        // Wound back, and after its length is measured, the track plays
        // again exactly as it did.
        fuzz::Require(track.Rewind(), "a track that cannot be wound back");
        fuzz::Require(ReadTrack(track, first.size()) == first, "a wound-back track plays something else");
        fuzz::Require(track.Rewind(), "a track that cannot be wound back");
        const double seconds = track.Seconds();
        fuzz::Require(seconds == -1 || (std::isfinite(seconds) && seconds >= 0), "a track length that is not a length");
        fuzz::Require(ReadTrack(track, first.size()) == first, "measuring a track changes how it plays");
        // Its tags are bounded text without control characters, read
        // without moving the track.
        fuzz::Require(track.Rewind(), "a track that cannot be wound back");
        const eng::Mp3Tags tags = track.Tags();
        for (const std::string* text : {&tags.title, &tags.artist}) {
            fuzz::Require(text->size() <= 120, "a tag longer than any name");
            for (char c : *text)
                fuzz::Require(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F, "a control character in a tag");
        }
        fuzz::Require(ReadTrack(track, first.size()) == first, "reading the tags changes how a track plays");
    }

    Mixer();
    std::string streamError;
    auto stream = eng::openal::Mp3Stream::Open(path, &streamError, eng::openal::Mp3Stream::Refill::kByPump);
    fuzz::Require((stream != nullptr) == opened, "the stream and the decoder judge the track differently");
    if (!stream) return 0;
    std::vector<int16_t> mixed(2 * 4096);
    auto play = [&](int pumps) {
        for (int i = 0; i < pumps && stream->GetState() == eng::openal::Mp3Stream::kPlaying; ++i) {
            Mixer()->Render(mixed.data(), 4096);
            stream->Pump();
        }
    };
    stream->Play();
    play(12);
    const int state = stream->GetState();
    fuzz::Require(state == eng::openal::Mp3Stream::kPlaying || state == eng::openal::Mp3Stream::kEnded,
                  "a played track neither plays nor has ended");
    stream->Pause();
    fuzz::Require(stream->GetState() != eng::openal::Mp3Stream::kPlaying, "a paused track plays on");
    stream->Play();
    play(2);
    stream->Stop();
    fuzz::Require(stream->GetState() == eng::openal::Mp3Stream::kStopped, "a stopped track is not stopped");
    stream->Play();  // from the top again
    play(3);
    return 0;
}
