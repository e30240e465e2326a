// The folder browser of the sound screen, over the musicDir listing. Folders
// are full paths with '/' between their parts; "/" is the root.
#pragma once

#include <string>

// The folder that holds `folder`; the root stays the root.
std::string ParentFolder(const std::string& folder);
// The path of a folder inside another.
std::string SubFolder(const std::string& folder, const std::string& name);
// How a row names a folder: the root as it is, any other by its last part.
std::string FolderLabel(const std::string& folder);
// The browser's rows: the first plays the shown folder, the next goes up,
// the sub-folders follow from row 0 on.
constexpr int kPlayRow = -2;
constexpr int kUpRow = -1;
void RunMusicBrowser();
