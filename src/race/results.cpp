/*
 * Turns a finished run into bonuses, a total and beaten records, and names the course to offer
 * next. ResultsDue tells when the run has settled; TakeResults then fills the result fields of the
 * game state and sets resultsShown, which keeps ResultsDue false while it is set. The difficulty
 * functions supply the name that records and best replays are kept under.
 */
#include "race/results.h"

#include <algorithm>
#include <cmath>

#include "state/file_listing.h"
#include "state/game_state.h"
#include "state/numbers.h"
#include "world/world.h"
#include "race/finish_line.h"
#include "race/records.h"
#include "race/run_replay.h"

namespace {

// How long the rider rides on past the line before the results come in.
constexpr float kCoastSeconds = 1.5f;
int EnemiesStanding() {
    const auto& g = G();
    int standing = 0;
    for (int e = 1; e <= g.enemyCount; ++e)
        if (g.enemyHealth(e) > 0) ++standing;
    return standing;
}

}  // namespace

// A value outside 0 to 2 counts as normal, so the records key is one of three names.
int RaceDifficulty() {
    int d = G().difficulty;
    return d >= 0 && d <= 2 ? d : 1;
}

const char* DifficultyName(int difficulty) {
    switch (difficulty) {
        case 0: return "easy";
        case 2: return "hard";
        default: return "normal";
    }
}

// A run of 60 seconds earns 10000 and one of 64.21 earns 9344. A time of zero or less earns
// nothing, which also avoids dividing by zero.
long TimeBonus(double seconds) { return seconds > 0 ? std::lround(600000.0 / seconds) : 0; }

long HealthBonus(float health) { return std::lround(2000.0 * std::clamp(health, 0.0f, 1.0f)); }

void TakeResults() {
    auto& g = G();
    g.resultTricks = g.trickScore * 10;
    g.resultKills = g.killScore * 10;
    float health = std::clamp(g.finishHealth, 0.0f, 1.0f);
    g.resultHealthPercent = static_cast<GameState::Integer>(std::lround(health * 100));
    g.resultEnemiesLeft = static_cast<GameState::Integer>(EnemiesStanding());
    g.resultTimeBonus = static_cast<GameState::Long>(TimeBonus(g.finishTime));
    g.resultHealthBonus = static_cast<GameState::Long>(HealthBonus(health));
    // The four parts must be set before this sum. Trick score 120, kill score 30, 60 seconds and
    // half health give 1200 + 300 + 10000 + 1000 = 12500.
    g.resultTotal = g.resultTricks + g.resultKills + g.resultTimeBonus + g.resultHealthBonus;
    RunFigures run{g.finishTime, g.resultTotal, g.resultTricks, g.resultKills};
    BeatenRecords beaten = EnterRun(g.levelFile, DifficultyName(RaceDifficulty()), run, TodaysDate());
    g.newRecordTime = beaten.time;
    g.newRecordTotal = beaten.total;
    g.newRecordTricks = beaten.tricks;
    g.newRecordKills = beaten.kills;
    g.resultsShown = true;
}

bool ResultsDue() {
    const auto& g = G();
    if (!g.raceFinished || g.resultsShown || g.menuChoice == kPauseQuit || ReplayPlaying()) return false;
    bool standing = !g.airborne && std::fabs(g.speed) < 0.01f;
    return standing || TimeOfDay() >= g.finishTimeOfDay + kCoastSeconds;
}

std::string NextCourse(const std::string& course) {
    const FileListing& levels = Listings().levelFiles;
    int count = levels.ListCount();
    if (count == 0) return "";
    // The remainder wraps the list: of three courses, the one at index 2 is followed by the one at
    // index 0.
    for (int i = 0; i < count; ++i)
        if (levels.List(i) == course) return levels.List((i + 1) % count);
    return levels.List(0);
}

std::string CourseName(const std::string& course) {
    std::string name = course;
    size_t slash = name.find_last_of("\\/");
    if (slash != std::string::npos) name = name.substr(slash + 1);
    if (name.size() > 4) {
        std::string ending = name.substr(name.size() - 4);
        // Only this copy of the ending is lowered, so "Ridge.LVL" is shown as "Ridge" with its
        // capital kept.
        for (char& c : ending) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (ending == ".lvl") name = name.substr(0, name.size() - 4);
    }
    return name;
}
