// Personal records: for each course and difficulty the best time, total,
// trick points and kill points, each with the day it was set. They live in
// the user folder's records.txt, one record a line:
//
//     "bluebird.lvl" normal time 64.21 2026-12-19
//     "bluebird.lvl" normal total 14520 2026-12-19
//
// A line that does not read costs only itself (a warning names the line, and
// the next save keeps it as a comment); lines of a kind or difficulty this
// version does not know are kept as they are. The file is written whole or
// not at all, so a crash during a save leaves the old one.
#pragma once

#include <map>
#include <string>
#include <vector>

enum class RecordKind { kTime, kTotal, kTricks, kKills };

struct Record {
    bool set = false;
    double value = 0;  // seconds for the time (lower is better), points otherwise
    std::string date;  // YYYY-MM-DD
};

struct CourseRecords {
    Record time, total, tricks, kills;
    Record& Of(RecordKind kind);
    const Record& Of(RecordKind kind) const;
};

struct RecordBook {
    // By course file ("bluebird.lvl") and difficulty name ("normal").
    std::map<std::pair<std::string, std::string>, CourseRecords> courses;
    std::vector<std::string> keptLines;  // written back after the records

    const CourseRecords* Find(const std::string& course, const std::string& difficulty) const;
};

// The text of a records file read into a book; problems are warned as
// "FILE line N: ...".
RecordBook ReadRecordsText(const std::string& text, const std::string& fileName);
std::string RecordsText(const RecordBook& book);

// Whether `value` beats the record (there is none yet, or it is better).
bool Beats(RecordKind kind, double value, const Record& record);

// The records file of the user folder, read on first use.
const RecordBook& Records();
// Reads the file again (after another program wrote it, for tests).
void ReloadRecords();
// Sets the records a finished run beat and saves the file; returns which it
// beat, in the order time, total, tricks, kills. A file that cannot be
// written costs a warning, never the old file.
struct RunFigures {
    double time;
    int total, tricks, kills;
};
struct BeatenRecords {
    bool time = false, total = false, tricks = false, kills = false;
};
BeatenRecords EnterRun(const std::string& course, const std::string& difficulty, const RunFigures& run,
                       const std::string& date);

std::string RecordsPath();
// Today's date as the records write it.
std::string TodaysDate();
// A time as the records and the results show it: 64.21 is "01:04.21".
std::string ClockText(double seconds);
