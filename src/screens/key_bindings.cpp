/*
 * Finds keys that do more than one job and words a notice about them. One table pairs each job's
 * name with either a pointer to the control's field in the game state or a fixed code, so each
 * lookup reads the binding of the moment and a rebind needs no refresh here. The check for one
 * control decides which keys enter the text, and that text becomes the menu notice.
 */
#include "screens/key_bindings.h"

#include <array>
#include <vector>

#include "state/game_state.h"
#include "state/numbers.h"

namespace {

struct Job {
    const char* name;
    ControlField control;  // nullptr for one of the game's own keys
    // Read only when control is null; the controls' rows carry a 0 that is not used.
    int key;               // the fixed key's code
};

// The twelve controls, then the keys the game itself uses during a run.
const std::vector<Job>& Jobs() {
    using GS = GameState;
    static const std::vector<Job> jobs{
        {"jump", &GS::keyJump, 0},         {"speed", &GS::keySpeed, 0},      {"left", &GS::keyLeft, 0},
        {"right", &GS::keyRight, 0},       {"crail", &GS::keyCrail, 0},      {"nuclear", &GS::keyNuclear, 0},
        {"indy nose", &GS::keyIndy, 0},    {"method", &GS::keyMethod, 0},    {"iguana", &GS::keyIguana, 0},
        {"tailgrab", &GS::keyTail, 0},     {"next song", &GS::keySong, 0},   {"screenshot", &GS::keyScreenshot, 0},
        {"the pause menu", nullptr, 1},    {"how to play", nullptr, kHelpKey},
        {"back to the course", nullptr, kCourseReturnKey},                   {"the debug overlay", nullptr, 59},
        {"wireframe", nullptr, 61},        {"points", nullptr, 62},          {"solid drawing", nullptr, 63},
        {"the free camera", nullptr, 87},
    };
    return jobs;
}

int KeyOf(const Job& job) { return job.control ? G().*job.control : job.key; }

}  // namespace

bool ControlKeyShared(ControlField control) {
    int key = G().*control;
    if (key == 0) return false;  // being given its key
    for (const Job& job : Jobs()) {
        // The control's own row is passed over by its field pointer, or it would match itself.
        if (job.control != control && KeyOf(job) == key) return true;
    }
    return false;
}

std::string SharedKeysText() {
    std::string text;
    std::vector<int> told;
    for (const Job& job : Jobs()) {
        // Only a control can start an entry; the game's own jobs join it through the names
        // gathered below.
        if (!job.control) continue;
        int key = KeyOf(job);
        if (key == 0 || !ControlKeyShared(job.control)) continue;
        bool already = false;
        // With jump and speed on one key, speed finds the key already told and adds no second
        // entry.
        for (int k : told) already = already || k == key;
        if (already) continue;
        told.push_back(key);
        std::vector<const char*> names;
        for (const Job& other : Jobs()) {
            if (KeyOf(other) == key) names.push_back(other.name);
        }
        std::string line = ControlKeyLabel(job.control) + ": ";
        for (size_t i = 0; i < names.size(); ++i) {
            // Three jobs on space read "space: jump, speed and left".
            line += i == 0 ? "" : i + 1 == names.size() ? " and " : ", ";
            line += names[i];
        }
        text += (text.empty() ? "" : "  \u00b7  ") + line;
    }
    return text;
}

void NoteSharedKeysOnAccept() {
    auto& g = G();
    std::string shared = SharedKeysText();
    // With nothing shared, an earlier notice keeps its text and time.
    if (shared.empty()) return;
    g.menuNoticeText = "shared keys kept: " + shared;
    g.menuNoticeTime = TimeOfDay();
}
