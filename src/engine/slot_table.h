// Engine-owned objects of one kind, reached through handles with a
// generation: a slot reused after Destroy gets a new generation, so an old
// handle can never reach the new object.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "context.h"

namespace eng {

template <class T>
class SlotTable {
public:
    explicit SlotTable(const char* kind) : kind_(kind) {}

    Handle Add(std::unique_ptr<T> object) {
        uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            slots_.emplace_back();
            index = static_cast<uint32_t>(slots_.size());  // index 0 is "no object"
        }
        Slot& slot = slots_[index - 1];
        slot.object = std::move(object);
        return Handle{index, slot.generation};
    }

    T* Find(Handle h) const {
        if (h.index == 0 || h.index > slots_.size()) return nullptr;
        const Slot& slot = slots_[h.index - 1];
        if (slot.generation != h.generation || !slot.object) return nullptr;
        return slot.object.get();
    }

    // The object, or the end of the program naming the kind and operation.
    T& Get(Handle h, const char* operation) const {
        T* object = Find(h);
        if (!object) [[unlikely]] NoObject(h, operation);
        return *object;
    }

    void Remove(Handle h, const char* operation) {
        Get(h, operation);
        Slot& slot = slots_[h.index - 1];
        slot.object.reset();
        ++slot.generation;
        free_.push_back(h.index);
    }

    template <class F>
    void ForEach(F f) const {
        for (size_t i = 0; i < slots_.size(); ++i)
            if (slots_[i].object) f(Handle{static_cast<uint32_t>(i + 1), slots_[i].generation}, *slots_[i].object);
    }

    size_t Count() const {
        size_t n = 0;
        for (const Slot& s : slots_) n += s.object ? 1 : 0;
        return n;
    }

    void Clear() {
        slots_.clear();
        free_.clear();
    }

private:
    // Out of line, so a lookup that finds its object builds no text.
    [[noreturn, gnu::noinline, gnu::cold]] void NoObject(Handle h, const char* operation) const {
        std::string why = h.index == 0 ? "the " + std::string(kind_) + " was never created"
                                       : "the " + std::string(kind_) + " was destroyed";
        Fatal(std::string(operation) + ": " + why);
    }

    struct Slot {
        uint32_t generation = 1;
        std::unique_ptr<T> object;
    };
    const char* kind_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
};

}  // namespace eng
