// The frame table's steps gathered by the subsystem that owns them, so a
// slower frame points at its group.
#pragma once

#include <array>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace bench {

struct StepGroup {
    std::string_view name;
    std::vector<int> steps;  // step numbers of the frame table
};

inline const std::vector<StepGroup>& StepGroups() {
    static const std::vector<StepGroup> groups{
        {"input", {1, 2, 4, 5, 7}},
        {"physics", {6, 8, 9, 10, 14}},
        {"animation", {3, 11}},
        {"enemies", {12}},
        {"scoring", {13}},
        {"sound", {16, 17}},
        {"effects", {18, 19, 20, 21, 22, 23}},
        {"drawing", {24, 25, 27, 28, 30}},
        {"shooting", {26}},
        {"hud", {29}},
        {"other", {31, 32, 33, 34, 35, 36}},
    };
    return groups;
}

}  // namespace bench
