// A new course from a seed as the game makes one: designed by the course
// designer and its four files written whole (each flushed to the disk), on
// one core. The target is under a second for any grade.
//   course_design_bench [benchmark options]
#include <unistd.h>

#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "designer/seed_course.h"
#include "state/replace_file.h"

namespace fs = std::filesystem;

namespace {

void DesignAndWrite(benchmark::State& state, int grade) {
    fs::path folder = fs::temp_directory_path() / ("frostrike-design-bench-" + std::to_string(getpid()));
    int run = 0;
    for (auto _ : state) {
        // A new seed each time, as each course a player makes is a new one.
        std::string seed = "bench " + std::to_string(++run);
        for (const designer::CourseFile& f : designer::DesignSeedCourse(seed, grade)) {
            fs::create_directories((folder / f.path).parent_path());
            std::string problem;
            if (!ReplaceFile((folder / f.path).string(), std::string(f.bytes.begin(), f.bytes.end()), &problem))
                state.SkipWithError(problem.c_str());
        }
    }
    fs::remove_all(folder);
}

void DesignOnly(benchmark::State& state, int grade) {
    int run = 0;
    for (auto _ : state) benchmark::DoNotOptimize(designer::DesignSeedCourse("bench " + std::to_string(++run), grade));
}

}  // namespace

int main(int argc, char** argv) {
    for (int grade = 1; grade <= 5; ++grade) {
        benchmark::RegisterBenchmark(("design+write/grade " + std::to_string(grade)).c_str(), DesignAndWrite, grade)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("design/grade " + std::to_string(grade)).c_str(), DesignOnly, grade)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
