/*
 * Writes replays as text, reads them back, and records and plays the input changes they hold.
 * DiffInput turns two input states into a ReplayHook, AppendHookLine writes it as a line,
 * ReadHookLine parses that line, and ApplyInput puts the changes onto a state. ReplayText joins
 * head, hooks and tail in the order ReadReplayText expects, so a change to the written form needs
 * the matching change in the reader. Both public readers work through a Lines object, which holds
 * the position and gives failures their line number.
 */
#include "state/replay_file.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "state/quoted_text.h"

namespace {

// Opens the first line. The writer puts a space and the format number after it, and the reader
// uses this text's length to find that number.
const char* const kMagic = "frostrike replay";


// The shortest text that reads back as the very same double.
void AppendNumber(std::string* out, double value) {
    // The longest shortest-form double, such as -1.7976931348623157e+308, takes 24 characters.
    // Should to_chars fail, the range from buf to buf appends nothing.
    char buf[40];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    out->append(buf, ec == std::errc() ? end : buf);
}
void AppendSingle(std::string* out, float value) {
    char buf[40];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    out->append(buf, ec == std::errc() ? end : buf);
}
void AppendWhole(std::string* out, long long value) {
    char buf[24];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    out->append(buf, ec == std::errc() ? end : buf);
}

// Reads the file line by line, counting lines for messages.
class Lines {
public:
    // Keeps a reference to the text, not a copy, so the string has to outlive this object.
    Lines(const std::string& text, std::string name) : text_(text), name_(std::move(name)) {}
    bool Next(std::string* line) {
        // A newline at the very end starts no further line, so "a\n" gives just "a". A last line
        // without a newline is still returned.
        if (pos_ >= text_.size()) return false;
        size_t end = text_.find('\n', pos_);
        if (end == std::string::npos) end = text_.size();
        *line = text_.substr(pos_, end - pos_);
        if (!line->empty() && line->back() == '\r') line->pop_back();
        // Steps over the newline. After a last line without one this lies one past the text's
        // size, which the >= test above takes as the end.
        pos_ = end + 1;
        ++number_;
        return true;
    }
    bool Fail(const std::string& problem, std::string* error) const {
        *error = name_ + " line " + std::to_string(number_ == 0 ? 1 : number_) + ": " + problem;
        return false;
    }
    int Number() const { return number_; }

private:
    const std::string& text_;
    std::string name_;
    size_t pos_ = 0;
    int number_ = 0;
};

// Searching backwards from position 0 leaves the start as the one place where a match can be.
bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// Succeeds only if from_chars uses up the whole text, so "12x", " 12" and "+12" are refused, as
// are values out of T's range. *value may have changed even when the result is false: "12x" leaves
// 12 in it.
template <class T>
bool ReadNumberText(const std::string& text, T* value) {
    if (text.empty()) return false;
    const char* begin = text.data();
    auto [end, ec] = std::from_chars(begin, begin + text.size(), *value);
    return ec == std::errc() && end == begin + text.size();
}

// from_chars also accepts "inf" and "nan" for a double, which the second test keeps out.
bool ReadDouble(const std::string& text, double* value) {
    return ReadNumberText(text, value) && std::isfinite(*value);
}

// Splits at spaces alone. Runs of spaces give no empty words, so ReadHookLine can look at token[0]
// without a length test.
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ') ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ') ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// `key rest`: the rest of a line after its key word, or false.
bool Keyed(const std::string& line, const char* key, std::string* rest) {
    size_t n = std::strlen(key);
    // The space is part of the match, which keeps "level" from claiming a "level-check" line.
    // *rest is written only on a match.
    if (line.compare(0, n, key) != 0 || line.size() <= n || line[n] != ' ') return false;
    *rest = line.substr(n + 1);
    return true;
}

// Nothing may follow the closing quote.
bool ReadWholeQuoted(const std::string& text, std::string* out) {
    size_t at = 0;
    return ReadQuotedText(text, &at, out) && at == text.size();
}

// One hook's tokens (a line of the hooks, or the input the run began with).
bool ReadHookLine(const std::string& line, ReplayHook* hook, std::string* problem) {
    *hook = ReplayHook();
    // A lone dot is a hook without changes; AppendHookLine writes it so that the line is not
    // empty.
    if (line == ".") return true;
    // A token is one kind character and its value: "t16.5 +32 m3,-1" sets advanceMs to 16.5, puts
    // key code 32 down and moves the mouse by 3 and -1. Tokens may come in any order, and the keys
    // list keeps theirs. A bad token ends the reading with the hook partly filled.
    for (const std::string& token : Words(line)) {
        char kind = token[0];
        std::string rest = token.substr(1);
        if (kind == 't' || kind == 'f') {
            double ms = 0;
            // The upper limit of 3.6e6 ms is one hour. After return, the comma operator stores the
            // message first and then yields false; the other bad tokens are reported in the same
            // way.
            if (!ReadDouble(rest, &ms) || ms < 0 || ms > 3.6e6) return *problem = "bad time \"" + token + "\"", false;
            if (kind == 't') hook->newAdvance = true, hook->advanceMs = ms;
            else hook->ownFrame = true, hook->frameMs = ms;
        } else if (kind == '+' || kind == '-' || kind == 'p') {
            int code = 0;
            // The range has to be checked before the narrowing to uint8_t, or 256 would turn into
            // key 0.
            if (!ReadNumberText(rest, &code) || code < 0 || code > 255) return *problem = "bad key \"" + token + "\"", false;
            hook->keys.push_back({static_cast<uint8_t>(code), kind});
        } else if (kind == 'm') {
            size_t comma = rest.find(',');
            if (comma == std::string::npos || !ReadNumberText(rest.substr(0, comma), &hook->mouseDX) ||
                !ReadNumberText(rest.substr(comma + 1), &hook->mouseDY))
                return *problem = "bad mouse movement \"" + token + "\"", false;
        } else if (kind == 'w') {
            if (!ReadNumberText(rest, &hook->wheel)) return *problem = "bad wheel \"" + token + "\"", false;
        } else if (kind == 'c') {
            if (!ReadNumberText(rest, &hook->clicks)) return *problem = "bad clicks \"" + token + "\"", false;
        } else if (kind == '@') {
            // "@X,Y" over the picture, "@X,Y-" off it.
            hook->pointerMoved = true;
            // Only the last character tells the two forms apart, so a negative number is no
            // trouble: "@3,-5" is over the picture and "@3,-5-" is off it. An empty rest counts as
            // over, which keeps pop_back from running on an empty string; the missing comma then
            // refuses it.
            hook->pointerIn = rest.empty() || rest.back() != '-';
            if (!hook->pointerIn) rest.pop_back();
            size_t comma = rest.find(',');
            if (comma == std::string::npos || !ReadNumberText(rest.substr(0, comma), &hook->pointerX) ||
                !ReadNumberText(rest.substr(comma + 1), &hook->pointerY) || !std::isfinite(hook->pointerX) ||
                !std::isfinite(hook->pointerY))
                return *problem = "bad pointer \"" + token + "\"", false;
        } else if (kind == 'b') {
            // The size test comes first and keeps the index reads inside the string. "b2-" passes
            // and sets buttons[1] to -1, a release.
            if (rest.size() != 2 || rest[0] < '1' || rest[0] > '3' || (rest[1] != '+' && rest[1] != '-'))
                return *problem = "bad button \"" + token + "\"", false;
            hook->buttons[rest[0] - '1'] = rest[1] == '+' ? 1 : -1;
        } else {
            return *problem = "unknown input \"" + token + "\"", false;
        }
    }
    return true;
}

// Reads up to and including the hooks line, whose text after the key goes to *hooksLine unparsed.
// After the first line the order is free; a repeated line replaces the earlier value, except that
// state lines add up. On failure *r keeps what was read so far.
bool ReadHeaderLines(Lines& in, ReplayFile* r, std::string* error, std::string* hooksLine) {
    std::string line, rest;
    if (!in.Next(&line) || !StartsWith(line, kMagic)) return in.Fail("not a Frostrike replay", error);
    int format = 0;
    // Skips one separator after the opening words. If the line ends right there nothing is
    // skipped, because substr throws for a start beyond the size; the empty number text is then
    // refused.
    if (!ReadNumberText(line.substr(std::strlen(kMagic) + (line.size() > std::strlen(kMagic) ? 1 : 0)), &format))
        return in.Fail("not a Frostrike replay", error);
    if (format != kReplayFormat)
        return in.Fail("a replay of format " + std::to_string(format) + "; this game plays format " +
                           std::to_string(kReplayFormat),
                       error);
    r->format = format;
    // These four have to appear before the hooks line. Other lines may be missing, and their
    // fields then keep the values the caller's reset gave them.
    bool level = false, check = false, seeds = false, clock = false;
    while (in.Next(&line)) {
        if (Keyed(line, "hooks", &rest)) {
            *hooksLine = rest;
            if (!level || !check || !seeds || !clock) return in.Fail("the replay's head is not complete", error);
            return true;
        }
        std::vector<std::string> w = Words(line);
        if (Keyed(line, "level", &rest)) {
            if (!ReadWholeQuoted(rest, &r->level) || r->level.empty()) return in.Fail("bad level name", error);
            r->levelLine = in.Number();
            level = true;
        } else if (Keyed(line, "level-check", &rest)) {
            // The size is tested first because the parse covers exactly 16 characters. It stops at
            // the first one that is not a hex digit, and ptr then falls short of the end.
            if (rest.size() != 16 || std::from_chars(rest.data(), rest.data() + 16, r->levelCheck, 16).ptr != rest.data() + 16)
                return in.Fail("bad level check", error);
            r->checkLine = in.Number();
            check = true;
        } else if (Keyed(line, "difficulty", &rest)) {
            if (rest != "easy" && rest != "normal" && rest != "hard") return in.Fail("bad difficulty", error);
            r->difficulty = rest;
        } else if (Keyed(line, "date", &rest)) {
            r->date = rest;
        } else if (Keyed(line, "ended", &rest)) {
            // The ending is either "quit" or "finished" with a time, as in "ended finished 83.25".
            // The key counts as a word too, hence the three words.
            if (rest == "quit") {
                r->finished = false;
            } else if (w.size() == 3 && w[1] == "finished" && ReadDouble(w[2], &r->time) && r->time >= 0) {
                r->finished = true;
            } else {
                return in.Fail("bad ending \"" + rest + "\"", error);
            }
        } else if (Keyed(line, "seeds", &rest)) {
            if (w.size() != 3 || !ReadNumberText(w[1], &r->levelSeed) || !ReadNumberText(w[2], &r->runSeed))
                return in.Fail("bad seeds", error);
            seeds = true;
        } else if (Keyed(line, "clock", &rest)) {
            if (!ReadDouble(rest, &r->clock) || r->clock < 0) return in.Fail("bad clock", error);
            clock = true;
        } else if (Keyed(line, "actor", &rest)) {
            size_t index = 0;
            double frame = 0, speed = 0;
            // The words are the key, index, frame, speed and perhaps an animation; ReplayHeadText
            // leaves out an empty name, which gives four. The index must lie inside the existing
            // list, because the entry is overwritten in place and the list is not extended.
            if (w.size() < 4 || w.size() > 5 || !ReadNumberText(w[1], &index) || index >= r->actors.size() ||
                !ReadDouble(w[2], &frame) || !ReadDouble(w[3], &speed))
                return in.Fail("expected an actor's number, frame, speed and animation", error);
            r->actors[index] = {w.size() == 5 ? w[4] : "", static_cast<float>(frame), static_cast<float>(speed)};
        } else if (Keyed(line, "input", &rest) || line == "input") {
            std::string problem;
            // A bare "input" is read like "input .", a hook without changes.
            if (!ReadHookLine(line == "input" ? "." : rest, &r->input, &problem)) return in.Fail(problem, error);
        } else if (Keyed(line, "state", &rest)) {
            // The text is kept as it stands and not checked here. stateLines grows in step, so its
            // entry i is the line number of state[i].
            r->state.push_back(rest);
            r->stateLines.push_back(in.Number());
        } else {
            // Unknown keys are refused, not skipped, so a new kind of head line needs its own
            // branch above before a replay with it can be read.
            return in.Fail("unknown line \"" + line.substr(0, 40) + "\"", error);
        }
    }
    return in.Fail("ends before its hooks", error);
}

}  // namespace

// Writes everything ahead of the hooks line. A caller that writes the hooks itself has to put
// "hooks N" and N hook lines between this text and ReplayTailText, as ReplayText does.
std::string ReplayHeadText(const ReplayFile& r) {
    std::string out;
    out.reserve(48 * r.state.size() + 2048);
    out += std::string(kMagic) + " " + std::to_string(r.format) + "\n";
    out += "level " + QuotedText(r.level) + "\n";
    char check[24];
    // Padded with zeros because the reader accepts exactly 16 digits: 255 becomes
    // 00000000000000ff.
    std::snprintf(check, sizeof check, "%016llx", static_cast<unsigned long long>(r.levelCheck));
    out += std::string("level-check ") + check + "\n";
    out += "difficulty " + r.difficulty + "\n";
    if (!r.date.empty()) out += "date " + r.date + "\n";
    out += "ended ";
    if (r.finished) {
        out += "finished ";
        AppendNumber(&out, r.time);
    } else {
        out += "quit";
    }
    out += "\nseeds " + std::to_string(r.levelSeed) + " " + std::to_string(r.runSeed) + "\nclock ";
    AppendNumber(&out, r.clock);
    out += "\n";
    for (size_t i = 0; i < r.actors.size(); ++i) {
        out += "actor " + std::to_string(i) + " ";
        AppendNumber(&out, r.actors[i].frame);
        out += ' ';
        AppendNumber(&out, r.actors[i].speed);
        if (!r.actors[i].animation.empty()) out += " " + r.actors[i].animation;
        out += '\n';
    }
    out += "input ";
    // Ends the line itself, so no newline is added here.
    AppendHookLine(r.input, &out);
    for (const std::string& s : r.state) out += "state " + s + "\n";
    return out;
}

std::string ReplayTailText(const ReplayFile& r) {
    std::string out;
    out.reserve(48 * r.poses.size() + 1024);
    // The count comes first because the reader takes exactly that many lines. Each name has a line
    // to itself, so one with spaces is read back whole.
    out += "animations " + std::to_string(r.animations.size()) + "\n";
    for (const std::string& a : r.animations) out += a + "\n";
    out += "poses " + std::to_string(r.poses.size()) + "\n";
    char buf[160];
    for (const GhostPose& p : r.poses) {
        // The reader takes these seven fields by position. The fixed decimals round, so a clock of
        // 1.23456 is stored as 1.235, whereas the times in the hooks read back exactly.
        std::snprintf(buf, sizeof buf, "%.3f %.1f %.1f %.1f %.3f %d %.1f\n", p.clock, p.x, p.y, p.z, p.yaw, p.animation,
                      p.frame);
        out += buf;
    }
    out += "end\n";
    return out;
}

std::string ReplayText(const ReplayFile& r) {
    std::string hooks = "hooks " + std::to_string(r.hooks.size()) + "\n";
    for (const ReplayHook& h : r.hooks) AppendHookLine(h, &hooks);
    return ReplayHeadText(r) + hooks + ReplayTailText(r);
}

void AppendHookLine(const ReplayHook& h, std::string* out) {
    // Marks where this hook begins in *out, which may already hold text such as "input ". space()
    // compares against it, so blanks go between the tokens but not before the first.
    size_t start = out->size();
    auto space = [&] {
        if (out->size() > start) out->push_back(' ');
    };
    if (h.newAdvance) {
        space();
        out->push_back('t');
        AppendNumber(out, h.advanceMs);
    }
    if (h.ownFrame) {
        space();
        out->push_back('f');
        AppendNumber(out, h.frameMs);
    }
    // Written in list order, which ReadHookLine and ApplyInput keep. One code can appear twice, as
    // '-' and then 'p'.
    for (const ReplayHook::Key& k : h.keys) {
        space();
        out->push_back(k.change);
        AppendWhole(out, k.code);
    }
    if (h.mouseDX != 0 || h.mouseDY != 0) {
        space();
        out->push_back('m');
        AppendWhole(out, h.mouseDX);
        out->push_back(',');
        AppendWhole(out, h.mouseDY);
    }
    if (h.wheel != 0) {
        space();
        out->push_back('w');
        AppendWhole(out, h.wheel);
    }
    // Buttons count from 1 in the text and from 0 in the array.
    for (int b = 0; b < 3; ++b) {
        if (h.buttons[b] == 0) continue;
        space();
        out->push_back('b');
        out->push_back(static_cast<char>('1' + b));
        out->push_back(h.buttons[b] > 0 ? '+' : '-');
    }
    if (h.clicks != 0) {
        space();
        out->push_back('c');
        AppendWhole(out, h.clicks);
    }
    if (h.pointerMoved) {
        space();
        out->push_back('@');
        AppendSingle(out, h.pointerX);
        out->push_back(',');
        AppendSingle(out, h.pointerY);
        if (!h.pointerIn) out->push_back('-');
    }
    if (out->size() == start) out->push_back('.');
    out->push_back('\n');
}

// Fills in what changed from before to after. The advance and frame times are left as they were,
// so the caller has to set those itself.
void DiffInput(const eng::InputState& before, const eng::InputState& after, ReplayHook* h) {
    h->keys.clear();
    for (int code = 0; code < 256; ++code) {
        size_t c = static_cast<size_t>(code);
        // True when the press flag was newly set between the two states. A key that is up in both
        // but has this flag gives a 'p' alone, which keeps a short tap; one that was down and is
        // now up can give '-' and 'p'. A '+' needs no 'p' beside it, because ApplyInput sets the
        // flag with it.
        bool pressed = after.pressedSinceRead[c] && !before.pressedSinceRead[c];
        if (after.keys[c] && !before.keys[c]) {
            h->keys.push_back({static_cast<uint8_t>(code), '+'});
        } else {
            if (!after.keys[c] && before.keys[c]) h->keys.push_back({static_cast<uint8_t>(code), '-'});
            if (pressed) h->keys.push_back({static_cast<uint8_t>(code), 'p'});
        }
    }
    // Stored as steps, which ApplyInput adds to the totals of its own state.
    h->mouseDX = after.mouseDX - before.mouseDX;
    h->mouseDY = after.mouseDY - before.mouseDY;
    h->wheel = after.wheel - before.wheel;
    const bool was[3] = {before.button1, before.button2, before.button3};
    const bool now[3] = {after.button1, after.button2, after.button3};
    // 1 is a press, -1 a release and 0 no change: a button held in both states gives 0, and
    // ApplyInput then leaves it down.
    for (int b = 0; b < 3; ++b) h->buttons[b] = now[b] == was[b] ? 0 : (now[b] ? 1 : -1);
    // The count wraps: its step is the difference taken in unsigned numbers.
    h->clicks = static_cast<int32_t>(static_cast<uint32_t>(after.button1Presses) - static_cast<uint32_t>(before.button1Presses));
    // A change in one of the three marks the pointer as moved, and all three are then written and
    // applied as absolute values. Without the mark, the values set below are ignored by
    // AppendHookLine and ApplyInput.
    h->pointerMoved = after.cursorInPicture != before.cursorInPicture || after.cursorX != before.cursorX ||
                      after.cursorY != before.cursorY;
    h->pointerIn = after.cursorInPicture;
    h->pointerX = after.cursorX;
    h->pointerY = after.cursorY;
}

// Touches only what the hook names and leaves the rest of the state as it is. Hooks therefore have
// to be applied in their recorded order, onto a state that starts as the recorded one did.
void ApplyInput(const ReplayHook& h, eng::InputState* in) {
    for (const ReplayHook::Key& k : h.keys) {
        if (k.change == '+') {
            in->keys[k.code] = true;
            in->pressedSinceRead[k.code] = true;
        } else if (k.change == '-') {
            // pressedSinceRead is left alone, so a press already noted stays noted after the
            // release.
            in->keys[k.code] = false;
        } else {
            in->pressedSinceRead[k.code] = true;
        }
    }
    in->mouseDX += h.mouseDX;
    in->mouseDY += h.mouseDY;
    in->wheel += h.wheel;
    bool* buttons[3] = {&in->button1, &in->button2, &in->button3};
    for (int b = 0; b < 3; ++b)
        if (h.buttons[b] != 0) *buttons[b] = h.buttons[b] > 0;
    // Wraps in the same way as the subtraction in DiffInput: from 2147483647, a step of 1 gives
    // -2147483648, where a signed addition would overflow.
    in->button1Presses = static_cast<int32_t>(static_cast<uint32_t>(in->button1Presses) + static_cast<uint32_t>(h.clicks));
    if (h.pointerMoved) {
        in->cursorInPicture = h.pointerIn;
        in->cursorX = h.pointerX;
        in->cursorY = h.pointerY;
    }
}

// Stops at the hooks line and drops its count unparsed, so success says nothing about the hooks,
// animations and poses that follow.
bool ReadReplayHeader(const std::string& text, const std::string& fileName, ReplayFile* replay, std::string* error) {
    *replay = ReplayFile();
    Lines in(text, fileName);
    std::string hooks;
    return ReadHeaderLines(in, replay, error, &hooks);
}

// Reads the head, hooks, animations and poses in file order, each list led by its count. On
// failure *replay holds the parts read up to there, so it is complete only when the result is
// true.
bool ReadReplayText(const std::string& text, const std::string& fileName, ReplayFile* replay, std::string* error) {
    *replay = ReplayFile();
    Lines in(text, fileName);
    std::string countText, line, problem;
    if (!ReadHeaderLines(in, replay, error, &countText)) return false;
    size_t count = 0;
    if (!ReadNumberText(countText, &count) || count > 100000000) return in.Fail("bad number of hooks", error);
    // Reserves 1,048,576 entries at most, whatever count the file gives, so that a wrong count
    // does not claim a huge block before its lines are read. A longer list grows as it is filled.
    replay->hooks.reserve(std::min<size_t>(count, 1 << 20));
    for (size_t i = 0; i < count; ++i) {
        if (!in.Next(&line)) return in.Fail("ends after " + std::to_string(i) + " of its " + std::to_string(count) + " hooks", error);
        ReplayHook hook;
        if (!ReadHookLine(line, &hook, &problem)) return in.Fail(problem, error);
        // Only the first hook is held to this; later ones may come without a t token.
        if (i == 0 && !hook.newAdvance) return in.Fail("the first hook gives no time", error);
        replay->hooks.push_back(std::move(hook));
    }
    std::string rest;
    // Evaluated left to right, and each test relies on the one before: rest is filled by Keyed,
    // and count by ReadNumberText before it is compared.
    if (!in.Next(&line) || !Keyed(line, "animations", &rest) || !ReadNumberText(rest, &count) || count > 1000)
        return in.Fail("expected the animations of its poses", error);
    for (size_t i = 0; i < count; ++i) {
        if (!in.Next(&line) || line.empty()) return in.Fail("expected an animation name", error);
        replay->animations.push_back(line);
    }
    if (!in.Next(&line) || !Keyed(line, "poses", &rest) || !ReadNumberText(rest, &count) || count > 10000000)
        return in.Fail("expected the poses of its rider", error);
    replay->poses.reserve(std::min<size_t>(count, 1 << 20));
    for (size_t i = 0; i < count; ++i) {
        if (!in.Next(&line)) return in.Fail("ends among its poses", error);
        std::vector<std::string> w = Words(line);
        double v[7];
        // Guards the loop below, so that w[k] is read only when there are seven words. The loop
        // stops at the first word that is not a finite number.
        bool ok = w.size() == 7;
        for (size_t k = 0; ok && k < 7; ++k) ok = ReadDouble(w[k], &v[k]);
        // v[5] is the pose's index into animations: with two names, 0 and 1 pass while 2 and 0.5
        // are refused. Since at most 1000 names are accepted, the index also fits an int16_t. v[5]
        // is looked at only when ok says that v is filled.
        if (!ok || v[5] < 0 || v[5] >= static_cast<double>(replay->animations.size()) || v[5] != std::floor(v[5]))
            return in.Fail("bad pose", error);
        replay->poses.push_back({static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]),
                                 static_cast<float>(v[3]), static_cast<float>(v[4]), static_cast<int16_t>(v[5]),
                                 static_cast<float>(v[6])});
    }
    // Shows that the text was not cut off after its last pose. What follows this line is not read.
    if (!in.Next(&line) || line != "end") return in.Fail("ends before its end", error);
    return true;
}

// The 64-bit FNV-1a hash: each byte is mixed in by exclusive or before the multiplication, which
// wraps at 64 bits. The bytes are taken as unsigned, since a negative char would flip the upper
// bits of h as well. Other constants or another order would give different values for the same
// bytes, and checks stored earlier would no longer match.
uint64_t LevelCheck(const std::string& bytes) {
    uint64_t h = 14695981039346656037ull;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}
