#include "read_ahead.h"

#include <algorithm>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>
#include <utility>

#include "context.h"

namespace eng {

namespace {

struct FileStamp {
    bool known = false;
    std::uintmax_t size = 0;
    std::filesystem::file_time_type written;
    bool operator==(const FileStamp& o) const { return known && o.known && size == o.size && written == o.written; }
};

FileStamp StampOfFile(const std::string& path) {
    std::error_code sizeError, timeError;
    FileStamp s;
    s.size = std::filesystem::file_size(path, sizeError);
    s.written = std::filesystem::last_write_time(path, timeError);
    s.known = !sizeError && !timeError;
    return s;
}

struct AheadJob {
    enum class Kind { kPicture, kModel } kind = Kind::kPicture;
    enum class State { kWaiting, kReading, kDone } state = State::kWaiting;
    std::string path;  // resolved
    uint64_t call = 0;  // the ReadAhead that asked for it
    bool taken = false;  // by a load (a second load of the file reads it itself)
    int32_t colorKey = 0;
    FileStamp stamp;       // the file as it was when it was read
    bool ok = false;
    std::string error;
    TextureData picture;
    std::shared_ptr<ModelData> model;
};

struct AheadState {
    std::mutex mutex;
    std::condition_variable finished;
    std::vector<std::shared_ptr<AheadJob>> jobs;  // in the order they are read
    bool reading = false;                    // whether the thread is at work
    bool open = false;                       // between ReadAhead and EndReadAhead
    ModelLoader loader;
    ReadAheadCounts counts;  // of the last call
    uint64_t call = 0;
};

// Never destroyed: the thread may still be reading while the program ends.
AheadState& TheAhead() {
    static AheadState* ahead = new AheadState;
    return *ahead;
}

// What ReadAhead reads pictures as: the loads' own way (textures.cpp).
constexpr PictureRead kAheadPictureRead = PictureRead::kSizeUnlessDds;

void ReadOne(AheadJob& job, const ModelLoader& loader) {
    if (job.kind == AheadJob::Kind::kModel && !loader) return;  // left for the load to say
    job.stamp = StampOfFile(job.path);
    if (!job.stamp.known) return;  // left for the load to find what is wrong
    if (job.kind == AheadJob::Kind::kPicture) {
        job.ok = DecodeKeyedPicture(job.path, job.colorKey, &job.picture, &job.error, kAheadPictureRead);
    } else {
        job.model = loader(job.path, &job.error);
        job.ok = job.model != nullptr;
    }
}

void ReadJobs() {
    AheadState& a = TheAhead();
    std::unique_lock<std::mutex> hold(a.mutex);
    for (;;) {
        auto next = std::find_if(a.jobs.begin(), a.jobs.end(),
                                 [](const std::shared_ptr<AheadJob>& j) {
                                     return j->state == AheadJob::State::kWaiting && !j->taken;
                                 });
        if (next == a.jobs.end()) break;
        std::shared_ptr<AheadJob> job = *next;  // kept while it is read, whatever becomes of the list
        ModelLoader loader = job->kind == AheadJob::Kind::kModel ? a.loader : ModelLoader();
        job->state = AheadJob::State::kReading;
        hold.unlock();
        ReadOne(*job, loader);
        hold.lock();
        job->state = AheadJob::State::kDone;
        if (job->call == a.call) ++a.counts.read;
        a.finished.notify_all();
    }
    a.reading = false;
}

// The job for this file, waited for if it is being read; nullptr if it was
// not read ahead, not begun yet, already taken or the file has changed. The
// job stays listed, taken, so a second load of the file reads it itself
// and is not counted as unlisted; the taker moves what was read out of it.
std::shared_ptr<AheadJob> TakeJob(AheadJob::Kind kind, const std::string& path, int32_t colorKey) {
    AheadState& a = TheAhead();
    std::unique_lock<std::mutex> hold(a.mutex);
    auto found = std::find_if(a.jobs.begin(), a.jobs.end(), [&](const std::shared_ptr<AheadJob>& j) {
        return j->kind == kind && j->path == path && j->colorKey == colorKey;
    });
    if (found == a.jobs.end()) {
        if (a.open) ++a.counts.unlisted;
        return nullptr;
    }
    std::shared_ptr<AheadJob> job = *found;
    if (job->taken) return nullptr;
    job->taken = true;
    ++a.counts.asked;
    if (job->state == AheadJob::State::kWaiting) return nullptr;  // the load reads it itself, sooner
    a.finished.wait(hold, [&] { return job->state == AheadJob::State::kDone; });
    hold.unlock();
    if (!(job->stamp == StampOfFile(path))) return nullptr;
    return job;  // done and taken: nothing else touches it now
}

}  // namespace

void ReadAhead(const std::vector<PictureAhead>& pictures, const std::vector<std::string>& models) {
    AheadState& a = TheAhead();
    const std::lock_guard<std::mutex> hold(a.mutex);
    a.jobs.clear();
    a.counts = {};
    ++a.call;
    a.loader = CurrentModelLoader();
    for (const PictureAhead& p : pictures) {
        auto job = std::make_shared<AheadJob>();
        job->path = ResolvePath(p.file);
        job->colorKey = p.colorKey;
        job->call = a.call;
        a.jobs.push_back(std::move(job));
    }
    for (const std::string& m : models) {
        auto job = std::make_shared<AheadJob>();
        job->kind = AheadJob::Kind::kModel;
        job->path = ResolvePath(m);
        job->call = a.call;
        a.jobs.push_back(std::move(job));
    }
    a.counts.given = static_cast<int>(a.jobs.size());
    a.open = true;
    if (!a.reading && !a.jobs.empty()) {
        a.reading = true;
        std::thread(ReadJobs).detach();
    }
}

void EndReadAhead() {
    AheadState& a = TheAhead();
    const std::lock_guard<std::mutex> hold(a.mutex);
    a.jobs.clear();
    a.open = false;
}

void ForgetModelsReadAhead() {
    AheadState& a = TheAhead();
    const std::lock_guard<std::mutex> hold(a.mutex);
    std::erase_if(a.jobs, [](const std::shared_ptr<AheadJob>& j) { return j->kind == AheadJob::Kind::kModel; });
}

bool TakePictureReadAhead(const std::string& path, int32_t colorKey, PictureRead what, TextureData* out,
                          std::string* error, bool* decoded) {
    if (what != kAheadPictureRead) return false;
    std::shared_ptr<AheadJob> job = TakeJob(AheadJob::Kind::kPicture, path, colorKey);
    if (job == nullptr) return false;
    *decoded = job->ok;
    if (job->ok) *out = std::exchange(job->picture, {});
    else *error = job->error;
    return true;
}

std::shared_ptr<ModelData> TakeModelReadAhead(const std::string& path, std::string* error, bool* failed) {
    *failed = false;
    std::shared_ptr<AheadJob> job = TakeJob(AheadJob::Kind::kModel, path, 0);
    if (job == nullptr) return nullptr;
    if (!job->ok) {
        *failed = true;
        *error = job->error;
    }
    return std::exchange(job->model, nullptr);
}

ReadAheadCounts ReadAheadProgress() {
    AheadState& a = TheAhead();
    const std::lock_guard<std::mutex> hold(a.mutex);
    return a.counts;
}

}  // namespace eng
