/*
 * Keeps the best time and points for each course and difficulty in memory, backed by a text file
 * of one record a line. The book is read on the first call that needs it, and EnterRun loads it,
 * compares the run with it and writes the whole book back. Because the file is rewritten as a
 * whole, lines the reader cannot use are carried along as text and written out again. All
 * functions share one static state, which also remembers whether the file may be written.
 */
#include "race/records.h"

#include <charconv>
#include <cmath>
#include <ctime>
#include <filesystem>

#include "engine/context.h"
#include "engine/file_bytes.h"
#include "state/quoted_text.h"
#include "state/replace_file.h"
#include "state/user_files.h"

namespace {

const char* const kFileName = "records.txt";
// Four lines a course and difficulty: even a thousand courses stay far below.
constexpr size_t kLargestFile = 1 << 20;
constexpr size_t kLongestEcho = 60;
// Starts with '#', so a line marked once is taken for a comment on the next read: it is kept as it
// stands, with no second warning or mark.
const std::string kDamaged = "# damaged: ";

struct KindName {
    RecordKind kind;
    const char* name;
};
// The names serve both reading and writing, and their order is the order of a course's lines in
// the file.
constexpr KindName kKinds[] = {
    {RecordKind::kTime, "time"}, {RecordKind::kTotal, "total"}, {RecordKind::kTricks, "tricks"}, {RecordKind::kKills, "kills"}};

const char* const kDifficulties[] = {"easy", "normal", "hard"};

// Stripping '\r' lets a file with Windows line ends read the same.
std::string Trimmed(const std::string& s) {
    size_t first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

std::string Echo(const std::string& s) { return s.size() <= kLongestEcho ? s : s.substr(0, kLongestEcho) + "..."; }

// A run of blanks counts as one gap, so no empty word is returned and the reader can rely on the
// count.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
        size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
        if (i > start) words.push_back(text.substr(start, i - start));
    }
    return words;
}

// The length is checked before the fixed positions are indexed, and the digits before std::stoi,
// which throws on text that is no number.
bool IsDate(const std::string& s) {
    if (s.size() != 10 || s[4] != '-' || s[7] != '-') return false;
    for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (s[i] < '0' || s[i] > '9') return false;
    int month = std::stoi(s.substr(5, 2)), day = std::stoi(s.substr(8, 2));
    return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

bool ReadValue(RecordKind kind, const std::string& text, double* value) {
    double v = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole word must be the number, so "62.5s" fails. from_chars also accepts "inf" and
    // "nan", hence the finite check.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return false;
    if (kind == RecordKind::kTime) {
        // A run of the clock: above nothing, below a day.
        if (v <= 0 || v >= 86400) return false;
    } else if (v != std::floor(v) || v < 0 || v > 2147483647.0) {
        return false;
    }
    *value = v;
    return true;
}

// Two decimals match the rounding in EnterRun, so a time reads back as it was entered: 62.5 is
// written "62.50".
std::string ValueText(RecordKind kind, double value) {
    char buf[32];
    if (kind == RecordKind::kTime)
        std::snprintf(buf, sizeof buf, "%.2f", value);
    else
        std::snprintf(buf, sizeof buf, "%.0f", value);
    return buf;
}

// `read` tells a book that is empty from one not loaded yet.
struct BookState {
    RecordBook book;
    bool read = false;
    // The file is there but could not be read: what it holds may be more
    // than this game knows, so it is not written over.
    bool leaveFile = false;
};

BookState& State() {
    static BookState state;
    return state;
}
RecordBook& Book() { return State().book; }

void ReadBookFile() {
    BookState& state = State();
    state = BookState();
    // Set before anything can fail, so a missing or unreadable file is not tried again on each
    // call of Records; only ReloadRecords tries again.
    state.read = true;
    std::string path = eng::ResolvePath(RecordsPath());
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return;  // no records yet
    std::vector<uint8_t> bytes;
    eng::FileRead read = eng::ReadFileBytes(path, &bytes, kLargestFile);
    if (read != eng::FileRead::kRead) {
        eng::Warn(std::string(kFileName) + ": " + eng::FileReadProblem(read, path, kLargestFile) +
                  "; no records are shown, and none are saved over it");
        state.leaveFile = true;
        return;
    }
    state.book = ReadRecordsText(std::string(bytes.begin(), bytes.end()), kFileName);
}

}  // namespace

Record& CourseRecords::Of(RecordKind kind) {
    switch (kind) {
        case RecordKind::kTime: return time;
        case RecordKind::kTotal: return total;
        case RecordKind::kTricks: return tricks;
        case RecordKind::kKills: break;
    }
    return kills;
}
// The cast changes nothing: the other overload only picks a member, and the result is const again.
const Record& CourseRecords::Of(RecordKind kind) const { return const_cast<CourseRecords*>(this)->Of(kind); }

// Looks up without adding an entry. The pointer reaches into the book, so it must not be kept
// across ReloadRecords, which replaces the book.
const CourseRecords* RecordBook::Find(const std::string& course, const std::string& difficulty) const {
    auto found = courses.find({course, difficulty});
    return found == courses.end() ? nullptr : &found->second;
}

// Blank lines and ordinary comments are dropped; damaged lines and those with an unknown
// difficulty or record go to keptLines, which RecordsText writes back.
RecordBook ReadRecordsText(const std::string& text, const std::string& fileName) {
    RecordBook book;
    size_t start = 0;
    int number = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = Trimmed(text.substr(start, end - start));
        // Without a final newline this passes the end of the text, which ends the loop.
        start = end + 1;
        // Counted before blank and comment lines are skipped, so warnings give the line number an
        // editor shows.
        ++number;
        if (line.empty()) continue;
        if (line[0] == '#') {
            // A line an earlier read could not use stays in the file for the player.
            if (line.rfind(kDamaged, 0) == 0) book.keptLines.push_back(line);
            continue;
        }
        // Only warns and keeps the line; the caller must still `continue`.
        auto damaged = [&](const std::string& problem) {
            eng::Warn(fileName + " line " + std::to_string(number) + ": " + problem + "; the line is left out");
            book.keptLines.push_back(kDamaged + line);
        };
        size_t at = 0;
        std::string course;
        if (!ReadQuotedText(line, &at, &course) || course.empty()) {
            damaged("\"" + Echo(line) + "\" does not start with a course name in double quotes");
            continue;
        }
        std::vector<std::string> words = Words(line.substr(at));
        if (words.size() != 4) {
            damaged("expected a difficulty, a record, its value and its date after the course");
            continue;
        }
        const std::string& difficulty = words[0];
        const KindName* kind = nullptr;
        for (const KindName& k : kKinds)
            if (words[1] == k.name) kind = &k;
        bool knownDifficulty = false;
        for (const char* d : kDifficulties) knownDifficulty = knownDifficulty || difficulty == d;
        if (!kind || !knownDifficulty) {
            // A newer version's record: kept for it, unread by this one.
            book.keptLines.push_back(line);
            continue;
        }
        double value = 0;
        if (!ReadValue(kind->kind, words[2], &value)) {
            damaged(std::string("the ") + kind->name + " \"" + Echo(words[2]) + "\" is not a " +
                    (kind->kind == RecordKind::kTime ? "time in seconds" : "whole number of points"));
            continue;
        }
        if (!IsDate(words[3])) {
            damaged("the date \"" + Echo(words[3]) + "\" is not YYYY-MM-DD");
            continue;
        }
        // Reached after every check, because the lookup creates the entry and a bad line should
        // leave none behind.
        Record& record = book.courses[{course, difficulty}].Of(kind->kind);
        // The same record twice: the better one stands.
        if (record.set && !Beats(kind->kind, value, record)) continue;
        record = {true, value, words[3]};
    }
    return book;
}

std::string RecordsText(const RecordBook& book) {
    // The reader drops this line as a comment, so rewriting does not pile up headings.
    std::string text = "# Frostrike's personal records: course, difficulty, record, value, date.\n";
    for (const auto& [key, records] : book.courses) {
        for (const KindName& k : kKinds) {
            const Record& r = records.Of(k.kind);
            if (!r.set) continue;
            text += QuotedText(key.first) + " " + key.second + " " + k.name + " " + ValueText(k.kind, r.value) + " " +
                    r.date + "\n";
        }
    }
    for (const std::string& line : book.keptLines) text += line + "\n";
    return text;
}

// A lower time wins, but higher points. An equal value does not beat, so the earlier record keeps
// its date.
bool Beats(RecordKind kind, double value, const Record& record) {
    if (!record.set) return true;
    return kind == RecordKind::kTime ? value < record.value : value > record.value;
}

const RecordBook& Records() {
    if (!State().read) ReadBookFile();
    return Book();
}

void ReloadRecords() { ReadBookFile(); }

BeatenRecords EnterRun(const std::string& course, const std::string& difficulty, const RunFigures& run,
                       const std::string& date) {
    // Called for its loading: without it the first run would be entered in an empty book, which
    // would then replace the file.
    Records();
    CourseRecords& records = Book().courses[{course, difficulty}];
    BeatenRecords beaten;
    auto enter = [&](RecordKind kind, double value, bool* beat) {
        // The time is kept as it is shown, in hundredths.
        if (kind == RecordKind::kTime) value = std::nearbyint(value * 100) / 100;
        Record& record = records.Of(kind);
        // Compared after rounding: 62.504 becomes 62.50 and does not beat a stored 62.50. A record
        // not yet set is beaten even by 0 points.
        if (!Beats(kind, value, record)) return;
        record = {true, value, date};
        *beat = true;
    };
    enter(RecordKind::kTime, run.time, &beaten.time);
    enter(RecordKind::kTotal, run.total, &beaten.total);
    enter(RecordKind::kTricks, run.tricks, &beaten.tricks);
    enter(RecordKind::kKills, run.kills, &beaten.kills);
    // A records file that could not be read is not written over: what it
    // holds may be more than this game knows.
    if (State().leaveFile) return beaten;
    std::string path = eng::ResolvePath(WritableUserFilePath(kFileName));
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        eng::Warn(std::string(kFileName) + ": is a folder, not a file; the records are not saved");
        return beaten;
    }
    std::string problem;
    // A failed save only warns. The records stay in memory, and the next run entered writes the
    // whole book again.
    if (!ReplaceFile(path, RecordsText(Book()), &problem)) eng::Warn(std::string(kFileName) + ": " + problem);
    return beaten;
}

// The path for reading; EnterRun asks WritableUserFilePath for the one it writes.
std::string RecordsPath() { return UserFilePath(kFileName); }

std::string TodaysDate() { return LocalTimeText("%Y-%m-%d"); }

std::string ClockText(double seconds) {
    // Rounded once, then split as whole numbers, so 59.999 gives 6000 hundredths and "01:00.00",
    // never 60 seconds. Minutes run on past 59: 3600 seconds is "60:00.00".
    long hundredths = std::lround(seconds * 100);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02ld:%02ld.%02ld", hundredths / 6000, hundredths / 100 % 60, hundredths % 100);
    return buf;
}
