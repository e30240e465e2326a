// Writing a player's file so that it is never half-written: the new content
// goes to a file beside it, is flushed to the disk, and is then renamed over
// the old one. A crash or a full disk mid-write leaves the old file whole.
#pragma once

#include <string>

// path is a file-system path (already resolved). On failure returns false
// and says why in *problem; the old file, if any, is untouched.
bool ReplaceFile(const std::string& path, const std::string& content, std::string* problem);
