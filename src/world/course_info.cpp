/*
 * Reads the course section of a level file into a CourseInfoRecords. Each record is a key text
 * followed by a value text. Number checks the numeric ones against their range, and IsTag notices
 * when the section ends before its count is reached.
 */
#include "world/course_info.h"

#include <cmath>

#include "designer/level_records.h"
#include "world/decimal_text.h"
#include "world/level_reader.h"

namespace {

// Both bounds are allowed values. They are whole numbers, so the casts in the message lose
// nothing.
double Number(LevelReader& file, const std::string& key, const std::string& text, double lowest, double highest) {
    double value = 0;
    if (!ParseDecimal(text, &value) || value < lowest || value > highest)
        file.Fail("expected a number from " + std::to_string(int(lowest)) + " to " + std::to_string(int(highest)) +
                  " for the course's " + key + ", found \"" + text + "\"");
    return value;
}

// A record cut short runs into the next section's tag.
bool IsTag(const std::string& text) { return text.size() > 4 && text.starts_with("< ") && text.ends_with(" >"); }

}  // namespace

// Keys may come in any order. A repeated key keeps its last value, and a count of 0 leaves every
// field at its default.
CourseInfoRecords ReadCourseInfoRecords(LevelReader& file, int count) {
    CourseInfoRecords info;
    for (int k = 1; k <= count; ++k) {
        std::string record = "the course's record " + std::to_string(k);
        std::string key = file.ReadText(record);
        // A tag in the key's place is not followed by a second read. It becomes the value, so the
        // check below reports it, as it does a tag found where a value should be.
        std::string value = IsTag(key) ? key : file.ReadText("the course's " + key);
        if (IsTag(value)) file.Fail("expected " + record + ", found the tag " + value);
        if (key == "name") {
            info.name = value;
        } else if (key == "description") {
            info.description = value;
        } else if (key == "seed") {
            info.seed = designer::DecodeSeedText(value);
        } else if (key == "grade") {
            // The range check lets 2.5 through, so whole grades are checked separately.
            double grade = Number(file, key, value, 1, 5);
            if (grade != std::floor(grade)) file.Fail("expected a whole grade from 1 to 5, found \"" + value + "\"");
            info.grade = static_cast<int>(grade);
        } else if (key == "length") {
            info.length = static_cast<float>(Number(file, key, value, 0, 1e7));
        } else if (key == "seconds") {
            info.seconds = static_cast<float>(Number(file, key, value, 0, 1e6));
        }
    }
    return info;
}
