// The record of sound calls: every call a sound object, the listener or the
// music player took, in order, whether or not a device plays it, so tests
// and scripts can hear what the game asked for.
#include <algorithm>
#include <array>
#include <string_view>
#include <unordered_map>

#include "context.h"
#include "engine_state.h"

namespace eng {

namespace {

// A sound call as the record keeps it: names as indices into the record's
// table of names, the arguments in place.
constexpr size_t kSoundCallMaxArgs = 8;
struct StoredSoundCall {
    uint32_t object = 0, operation = 0, text = 0;
    uint32_t argCount = 0;
    std::array<double, kSoundCallMaxArgs> args{};
};

struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// The latest kSoundRecordLimit calls, oldest first from `first`.
struct SoundRecord {
    std::vector<std::string> names;
    std::unordered_map<std::string, uint32_t, NameHash, std::equal_to<>> nameIndex;
    std::vector<StoredSoundCall> calls;
    size_t first = 0;

    // Every operation is named before the first call, so a call made for the
    // first time in a run adds no name (sounds' labels and files are named as
    // they load).
    SoundRecord() {
        names.reserve(1024);
        nameIndex.reserve(1024);
        for (const char* name : {"", "listener", "engine", "music", "Init", "Release", "Create", "Load", "Play",
                                 "Pause", "Stop", "SetVolume", "SetLooping", "SetFrequency", "SetPlayPosition",
                                 "SetPan", "SetPosition", "SetVelocity", "SetOrientation", "SetListenerFactor"})
            Name(name);
    }

    uint32_t Name(std::string_view name) {
        auto found = nameIndex.find(name);
        if (found != nameIndex.end()) return found->second;
        names.emplace_back(name);
        auto index = static_cast<uint32_t>(names.size() - 1);
        nameIndex.emplace(names.back(), index);
        return index;
    }
    StoredSoundCall& Add() {
        if (calls.capacity() < kSoundRecordLimit) calls.reserve(kSoundRecordLimit);
        if (calls.size() < kSoundRecordLimit) return calls.emplace_back();
        StoredSoundCall& oldest = calls[first];
        first = (first + 1) % calls.size();
        return oldest;
    }
    void Clear() {
        calls.clear();
        first = 0;
    }
};

// Inline: every sound call asks for it.
[[gnu::always_inline]] inline SoundRecord& Sounds() {
    static SoundRecord record;
    return record;
}

StoredSoundCall& StoreSoundCall(std::string_view object, std::string_view operation, const double* args,
                                size_t argCount, std::string_view text) {
    SoundRecord& record = Sounds();
    if (argCount > kSoundCallMaxArgs)
        Fatal("the sound record keeps at most " + std::to_string(kSoundCallMaxArgs) + " arguments a call (" +
              std::string(object) + "." + std::string(operation) + " has " + std::to_string(argCount) + ")");
    StoredSoundCall& call = record.Add();
    call.object = record.Name(object);
    call.operation = record.Name(operation);
    call.text = record.Name(text);
    call.argCount = static_cast<uint32_t>(argCount);
    std::copy(args, args + argCount, call.args.begin());
    return call;
}

}  // namespace

void RecordSound(const SoundCall& call) {
    if (!GetConfig().recordSounds) return;
    StoreSoundCall(call.object, call.operation, call.args.data(), call.args.size(), call.text);
}

void RecordSound(const std::string& object, const char* operation, std::initializer_list<double> args,
                 const std::string& text) {
    if (!GetConfig().recordSounds) return;
    StoreSoundCall(object, operation, args.begin(), args.size(), text);
}

std::vector<SoundCall> TakeSoundCalls() {
    SoundRecord& record = Sounds();
    std::vector<SoundCall> out;
    out.reserve(record.calls.size());
    for (size_t i = 0; i < record.calls.size(); ++i) {
        const StoredSoundCall& call = record.calls[(record.first + i) % record.calls.size()];
        out.push_back({record.names[call.object], record.names[call.operation],
                       std::vector<double>(call.args.begin(), call.args.begin() + call.argCount),
                       record.names[call.text]});
    }
    record.Clear();
    return out;
}

void ResetSoundRecord() { Sounds().Clear(); }

}  // namespace eng
