#include "names.h"

#include <algorithm>

namespace eng {

std::string LowerName(const std::string& name) {
    std::string out = name;
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
    return out;
}

bool SameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && LowerName(a) == LowerName(b);
}

}  // namespace eng
