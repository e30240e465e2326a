/*
 * Designs a course from a seed and writes its files one by one under the writable user folder. The
 * first failure, in the design or in a write, ends the work and comes back as text in problem,
 * with levelFile left empty.
 */
#include "world/seed_course_files.h"

#include <algorithm>
#include <exception>
#include <filesystem>

#include "designer/seed_course.h"
#include "engine/context.h"
#include "state/replace_file.h"
#include "state/user_files.h"

MadeCourse MakeSeedCourse(const std::string& seedText, int grade) {
    MadeCourse made;
    std::vector<designer::CourseFile> files;
    try {
        files = designer::DesignSeedCourse(seedText, grade);
    } catch (const std::exception& e) {
        made.problem = std::string("the course could not be designed: ") + e.what();
        return made;
    }
    // The level file comes first in the list; it is written last.
    std::rotate(files.begin(), files.begin() + 1, files.end());
    std::string levelPath;
    for (const designer::CourseFile& f : files) {
        std::string path = eng::ResolvePath(WritableUserFilePath(f.path));
        std::string problem;
        if (!ReplaceFile(path, std::string(f.bytes.begin(), f.bytes.end()), &problem)) {
            std::error_code error;
            made.problem = path + ": " + (std::filesystem::is_directory(path, error) ? "is a folder, not a file" : problem);
            return made;
        }
        // Overwritten on each pass, so after the loop it holds the path of the last file written,
        // which the rotation above made the level file.
        levelPath = path;
    }
    std::string name = std::filesystem::path(levelPath).filename().string();
    if (UserFolderIsDataFolder()) {
        made.levelFile = name;
    } else {
        std::error_code error;
        made.levelFile = std::filesystem::absolute(levelPath, error).lexically_normal().string();
    }
    return made;
}
