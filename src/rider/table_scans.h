// Scans over the game's checked tables that read the items in place: the last
// index a scan reaches within the bounds is worked out once, and a count past
// the bounds still ends the program at the first index outside them, as a
// checked read would, once the items inside are scanned.
#pragma once

#include <algorithm>

namespace table_scans {

template <class Table>
int LastInside(int count) {
    return std::min(count, Table::kUpper);
}

template <class Table>
void ReadPast(const Table& table, int count) {
    if (count > Table::kUpper) static_cast<void>(table(Table::kUpper + 1));
}

// The item at index i (within the bounds) in place; items i, i+1, ... follow it.
template <class Table>
const auto* Item(const Table& table, int i) {
    return table.begin() + (i - Table::kLower);
}

template <class A, class B>
constexpr bool kSameBounds = A::kLower == B::kLower && A::kUpper == B::kUpper;

}  // namespace table_scans
