// The record of a frame: every 2D draw and 3D render the game asked for, kept
// for the backend to show and for tests and scripts to read. The frame being
// built becomes the last frame when it is presented.
#include <utility>
#include <vector>

#include "context.h"
#include "engine_state.h"

namespace eng {

namespace {

struct FrameRecords {
    int64_t frameNumber = 0;
    FrameRecord last, current;
    // Entries of frames gone by, the next one to reuse at the back.
    std::vector<Draw2D> spareDraws;
    std::vector<Draw3D> spareRenders;
    bool sparesMade = false;
};

// Inline: every draw and render asks for it.
[[gnu::always_inline]] inline FrameRecords& Records() {
    static FrameRecords records;
    return records;
}

// Moves a frame's entries to the spares so the next frame's first entry
// reuses this frame's first entry, and so on: an entry meets names of the
// same lengths frame after frame.
template <typename Entry>
void Recycle(std::vector<Entry>* entries, std::vector<Entry>* spares) {
    for (size_t i = entries->size(); i-- > 0;) spares->push_back(std::move((*entries)[i]));
    entries->clear();
}

// Room made before the first frame: a frame with more entries than any frame
// before it (an announcement over the HUD, more trees in view) still finds
// entries with room for their names. Beyond this many, entries are made.
constexpr size_t kDrawsMade = 512, kRendersMade = 4096, kNameRoom = 48;

void MakeSpares(FrameRecords& r) {
    r.sparesMade = true;
    for (FrameRecord* record : {&r.last, &r.current}) {
        record->draws.reserve(kDrawsMade);
        record->renders.reserve(kRendersMade);
        record->views.reserve(16);
    }
    r.spareDraws.reserve(kDrawsMade);
    r.spareDraws.resize(kDrawsMade);
    for (Draw2D& d : r.spareDraws) {
        d.texture.reserve(kNameRoom);
        d.text.reserve(kNameRoom);
    }
    r.spareRenders.reserve(kRendersMade);
    r.spareRenders.resize(kRendersMade);
    for (Draw3D& d : r.spareRenders) d.name.reserve(kNameRoom);
}

template <typename Entry>
Entry& NextEntry(std::vector<Entry>* entries, std::vector<Entry>* spares) {
    if (spares->empty()) return entries->emplace_back();
    entries->push_back(std::move(spares->back()));
    spares->pop_back();
    return entries->back();
}

}  // namespace

int64_t FrameNumber() { return Records().frameNumber; }

void CountPresentedFrame() {
    FrameRecords& r = Records();
    std::swap(r.last, r.current);
    FrameRecord& next = r.current;
    Recycle(&next.draws, &r.spareDraws);
    Recycle(&next.renders, &r.spareRenders);
    next.views.clear();
    next.cleared = false;
    next.showFrameRate = false;
    ++r.frameNumber;
    next.frame = r.frameNumber;
}

Draw2D& RecordDraw2D(Draw2D::Kind kind) {
    FrameRecords& r = Records();
    if (!r.sparesMade) MakeSpares(r);
    Draw2D& d = NextEntry(&r.current.draws, &r.spareDraws);
    // Copied from a blank entry: the names are emptied and keep their room.
    static const Draw2D kBlank;
    d = kBlank;
    d.kind = kind;
    return d;
}

void RecordRender(Draw3D::Kind kind, Handle object, const std::string& name) {
    FrameRecords& r = Records();
    if (!r.sparesMade) MakeSpares(r);
    Draw3D& d = NextEntry(&r.current.renders, &r.spareRenders);
    d.kind = kind;
    d.object = object;
    d.name.assign(name);
}

const FrameRecord& LastFrame() { return Records().last; }
FrameRecord& CurrentFrame() { return Records().current; }

void ResetFrameRecord() { Records() = FrameRecords(); }

}  // namespace eng
