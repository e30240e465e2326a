// Fixed arrays with declared bounds, both ends included, as the game's tables
// are declared ("1 to 50", "0 to 800"). An index outside the bounds ends the
// program with an error naming the array and the index.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>

#include "engine/context.h"

template <std::size_t N>
struct ArrayName {
    char text[N];
    constexpr ArrayName(const char (&s)[N]) { std::copy_n(s, N, text); }
};

template <class T, int Lo, int Hi, ArrayName Name>
class Array {
    static_assert(Hi >= Lo);

public:
    static constexpr int kLower = Lo;
    static constexpr int kUpper = Hi;
    static constexpr const char* kName = Name.text;

    T& operator()(int i) { return items_[Slot(i)]; }
    const T& operator()(int i) const { return items_[Slot(i)]; }
    T& operator[](int i) { return items_[Slot(i)]; }
    const T& operator[](int i) const { return items_[Slot(i)]; }

    static constexpr int Lower() { return Lo; }
    static constexpr int Upper() { return Hi; }
    static constexpr int Size() { return Hi - Lo + 1; }
    const char* ArrayLabel() const { return Name.text; }

    T* begin() { return items_; }
    T* end() { return items_ + Size(); }
    const T* begin() const { return items_; }
    const T* end() const { return items_ + Size(); }

    void Fill(const T& value) { std::fill(begin(), end(), value); }

private:
    static int Slot(int i) {
        if (i < Lo || i > Hi) {
            eng::Fatal("index " + std::to_string(i) + " is outside the bounds of " + Name.text + " (" +
                       std::to_string(Lo) + " to " + std::to_string(Hi) + ")");
        }
        return i - Lo;
    }
    T items_[Hi - Lo + 1]{};
};
