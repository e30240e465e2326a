// forge: writes the game's data folder from the recipes in this program.
//
//   forge DATA_FOLDER [--jobs N] [--lame PATH] [--contact-sheet FILE.png]
//         [--previews FOLDER] [--timings]
//
// The same recipes give the same bytes on every run. An existing
// preferences.txt is the player's and is never replaced.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "catalogue.h"
#include "levels.h"
#include "music_encoder.h"
#include "preferences.h"
#include "review.h"
#include "sound_levels.h"
#include "write_models.h"

namespace fs = std::filesystem;
using namespace forge;

namespace {

// Only the data folder is required. An empty contactSheet or previews path means that output was
// not asked for.
struct Options {
    fs::path data;
    int jobs = 2;
    std::string lame = "lame";
    fs::path contactSheet;
    fs::path previews;
    bool timings = false;
};

// Exits with 2, which tells a bad command line from a failed run, where main returns 1.
[[noreturn]] void Usage(const std::string& problem) {
    std::fprintf(stderr,
                 "forge: %s\nusage: forge DATA_FOLDER [--jobs N] [--lame PATH] [--contact-sheet FILE.png] "
                 "[--previews FOLDER] [--timings]\n",
                 problem.c_str());
    std::exit(2);
}

Options ParseOptions(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Advances the loop's own i, so the value is not read again as an option. The next
        // argument is taken whatever it looks like, even if it starts with a dash.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) Usage(arg + " needs a value");
            return argv[++i];
        };
        if (arg == "--jobs") {
            // atoi gives 0 for text that is not a number, which the range check then refuses.
            o.jobs = std::atoi(value().c_str());
            if (o.jobs < 1 || o.jobs > 64) Usage("--jobs takes 1 to 64");
        } else if (arg == "--lame") {
            o.lame = value();
        } else if (arg == "--contact-sheet") {
            o.contactSheet = value();
        } else if (arg == "--previews") {
            o.previews = value();
        } else if (arg == "--timings") {
            o.timings = true;
        } else if (!arg.empty() && arg[0] == '-') {
            Usage("unknown option " + arg);
        } else if (o.data.empty()) {
            o.data = arg;
        } else {
            Usage("only one data folder");
        }
    }
    if (o.data.empty()) Usage("no data folder given");
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    Options options = ParseOptions(argc, argv);
    // Drawn pictures stay in memory only if a contact sheet or previews will need them after the
    // tasks.
    const bool keepPictures = !options.contactSheet.empty() || !options.previews.empty();

    // The picture tasks hold references into this vector, so it must neither change nor go away
    // before the threads are joined.
    std::vector<PictureRecipe> pictures = PictureCatalogue();
    std::vector<SoundRecipe> sounds = SoundCatalogue();
    std::vector<MusicRecipe> music = MusicCatalogue();

    std::error_code ec;
    // The error_code form reports a failure here instead of throwing.
    fs::create_directories(options.data, ec);
    if (ec) {
        std::fprintf(stderr, "forge: cannot create %s: %s\n", options.data.c_str(), ec.message().c_str());
        return 1;
    }
    for (const std::string& folder : EmptyFolders()) fs::create_directories(options.data / folder);

    // One list of tasks; music first because encoding takes longest.
    struct Task {
        // A label for error messages and timings; for the level and model tasks it names a whole
        // group of files.
        std::string file;
        std::function<void()> run;
    };
    std::vector<Task> tasks;
    std::mutex keptMutex;
    std::map<std::string, Image> kept;
    // Each task captures its own copy of the recipe, and shares the options by reference.
    for (const MusicRecipe& m : music)
        tasks.push_back({m.file, [&, m] { EncodeMusic(m, options.data, options.lame); }});
    // All levels form one task and so run on one thread. The callback turns four bytes a pixel
    // into floats from 0 to 1, so 51 becomes 0.2, before the picture is encoded.
    tasks.push_back({"Levels", [&] {
                         levels::WriteLevels(options.data.string(), [](const std::string& file, const designer::Picture& p) {
                             Image img(p.width, p.height);
                             for (size_t k = 0; k < img.px.size(); ++k)
                                 img.px[k] = Rgb(p.rgba[k * 4] / 255.0f, p.rgba[k * 4 + 1] / 255.0f,
                                                 p.rgba[k * 4 + 2] / 255.0f, p.rgba[k * 4 + 3] / 255.0f);
                             return EncodePicture(file, img, Key::kNone);
                         });
                     }});
    // The leading colons pick the function at global scope.
    tasks.push_back({"Models", [&] { ::WriteModels(options.data.string()); }});
    for (const SoundRecipe& s : sounds)
        tasks.push_back({s.file, [&, s] {
                             std::vector<float> samples = LevelSound(s, s.make(s.rate));
                             WriteFileAtomically(options.data / s.file, EncodeWav(samples, s.rate, 1));
                         }});
    // Pictures with cutFromShared are queued behind all the others, each group keeping its
    // catalogue order. This sets only the order in which tasks start: with several workers, a
    // later one may run before an earlier one has finished.
    std::vector<const PictureRecipe*> pictureOrder;
    for (const PictureRecipe& p : pictures)
        if (!p.cutFromShared) pictureOrder.push_back(&p);
    for (const PictureRecipe& p : pictures)
        if (p.cutFromShared) pictureOrder.push_back(&p);
    // p is bound to the catalogue entry itself, not to the loop's pointer, which is gone when the
    // task runs.
    for (const PictureRecipe* recipe : pictureOrder)
        tasks.push_back({recipe->file, [&, &p = *recipe] {
            Image img = p.draw();
            // Checked before anything is written, so a picture of the wrong size does not reach
            // the data folder. The worker catches the exception and reports it under the file's
            // name.
            if (img.w != p.width || img.h != p.height)
                throw std::runtime_error("drew " + std::to_string(img.w) + "x" + std::to_string(img.h) +
                                         ", the catalogue says " + std::to_string(p.width) + "x" +
                                         std::to_string(p.height));
            WriteFileAtomically(options.data / p.file, EncodePicture(p.file, img, p.key));
            if (keepPictures) {
                // Several workers can insert at once, and std::map needs a lock for that. The
                // image is moved only now, after encoding has read it.
                std::lock_guard lock(keptMutex);
                kept[p.file] = std::move(img);
            }
        }});

    // The shared queue position. Each fetch gives a different index, so no task runs twice.
    std::atomic<size_t> next{0};
    std::mutex errorMutex;
    std::vector<std::string> errors;
    // Sized before the threads start, so each worker writes only its own element and needs no
    // lock. A task that throws leaves its entry at 0.
    std::vector<double> seconds(tasks.size());
    auto worker = [&] {
        // With three tasks and two workers, indices 0 to 2 are run, and 3 and 4 end the two loops.
        for (size_t i; (i = next++) < tasks.size();) {
            // An exception leaving a thread's function would end the program. Catching it per task
            // lets the worker go on, so one run can report several failures.
            try {
                auto start = std::chrono::steady_clock::now();
                tasks[i].run();
                seconds[i] = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            } catch (const std::exception& e) {
                std::lock_guard lock(errorMutex);
                errors.push_back(tasks[i].file + ": " + e.what());
            }
        }
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < options.jobs; ++t) threads.emplace_back(worker);
    // After the joins, seconds, errors and kept are read without locks, as no worker is left.
    for (auto& t : threads) t.join();
    if (options.timings) {
        std::vector<size_t> order(tasks.size());
        // Indices are sorted rather than the times, so that each time can still be matched with
        // its task's label. The longest come first, 25 at most.
        for (size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return seconds[a] > seconds[b]; });
        for (size_t k = 0; k < std::min<size_t>(order.size(), 25); ++k)
            std::fprintf(stderr, "%8.3f s  %s\n", seconds[order[k]], tasks[order[k]].file.c_str());
    }

    try {
        WriteDefaultPreferences(options.data);
    } catch (const std::exception& e) {
        // Added to the task errors so that all are printed together.
        errors.push_back(e.what());
    }
    // Stops before the contact sheet and previews, since a failed picture task may have left kept
    // incomplete. Errors appear in the order they occurred, which can differ between runs.
    if (!errors.empty()) {
        for (const std::string& e : errors) std::fprintf(stderr, "forge: %s\n", e.c_str());
        return 1;
    }
    try {
        if (!options.contactSheet.empty()) WriteContactSheet(kept, pictures, options.contactSheet);
        if (!options.previews.empty()) WritePreviews(kept, options.previews);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "forge: %s\n", e.what());
        return 1;
    }
    return 0;
}
