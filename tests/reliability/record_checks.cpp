/*
 * Two passes over the game-state record that return one line of text for each broken value, and a
 * helper that joins such lines. The first pass defines macros and includes the field list, so that
 * the listed fields, arrays and table columns become calls on a FiniteCheck, which splits compound
 * values into floats and appends the names of bad ones to the caller's vector. The second pass
 * compares a hand-written list of pool indices with the bounds of the mesh arrays they point into.
 * Both only read the state, and an empty result means that nothing was wrong.
 */
#include "record_checks.h"

#include <cmath>
#include <type_traits>

namespace {

class FiniteCheck {
public:
    explicit FiniteCheck(std::vector<std::string>* bad) : bad_(bad) {}

    void Field(const std::string& name, float value) {
        if (!std::isfinite(value)) bad_->push_back(name);
    }
    // Compound overloads pass their parts back to Field with a longer name until the float
    // overload is reached. A NaN in the y of a light's position gains ".position" in the light
    // overload and ".y" here, and is recorded as "sunLight.position.y".
    void Field(const std::string& name, const Vector& v) {
        Field(name + ".x", v.x);
        Field(name + ".y", v.y);
        Field(name + ".z", v.z);
    }
    void Field(const std::string& name, const Color4& c) {
        Field(name + ".r", c.r);
        Field(name + ".g", c.g);
        Field(name + ".b", c.b);
        Field(name + ".a", c.a);
    }
    void Field(const std::string& name, const LightDescription& l) {
        Field(name + ".diffuse", l.diffuse);
        Field(name + ".specular", l.specular);
        Field(name + ".ambient", l.ambient);
        Field(name + ".position", l.position);
        Field(name + ".direction", l.direction);
        Field(name + ".range", l.range);
        Field(name + ".falloff", l.falloff);
        Field(name + ".attenuation0", l.attenuation0);
        Field(name + ".attenuation1", l.attenuation1);
        Field(name + ".attenuation2", l.attenuation2);
        Field(name + ".theta", l.theta);
        Field(name + ".phi", l.phi);
    }
    void Field(const std::string& name, const CollisionResult& r) { Field(name + ".point", r.GetImpactPoint()); }
    // Whole numbers, flags, text and engine objects cannot be non-finite.
    template <class T>
    void Field(const std::string&, const T&) {}

    // The type test spares other arrays from building a name for each element only to reach the
    // empty Field. An element type that gets its own Field overload must be added to this list
    // too, or its arrays are skipped.
    template <class A>
    void Elements(const char* name, const A& array) {
        using Element = std::decay_t<decltype(array(A::kLower))>;
        if constexpr (std::is_same_v<Element, float> || std::is_same_v<Element, Vector> ||
                      std::is_same_v<Element, Color4> || std::is_same_v<Element, LightDescription> ||
                      std::is_same_v<Element, CollisionResult>) {
            // Both bounds are inclusive and the lower one need not be 0; the index in the name is
            // the one the game itself uses.
            for (int i = A::kLower; i <= A::kUpper; ++i)
                Field(std::string(name) + "(" + std::to_string(i) + ")", array(i));
        }
    }

    // Takes a function that picks one member out of a table row. The member's type selects the
    // Field overload, so a column of whole numbers ends in the empty one.
    template <class Table, class Member>
    void Column(const char* name, const Table& table, Member member) {
        for (int i = Table::kLower; i <= Table::kUpper; ++i)
            Field(std::string(name) + "(" + std::to_string(i) + ")", member(table(i)));
    }

private:
    // Not owned; the vector must outlive the checker.
    std::vector<std::string>* bad_;
};

}  // namespace

std::vector<std::string> NonFiniteSingles(const GameState& state) {
    std::vector<std::string> bad;
    FiniteCheck check(&bad);
// The macros must stand before the include, which expands them once per entry; #name supplies the
// reported text and state.name the value.
#define GS_FIELD(Type, name) check.Field(#name, state.name);
#define GS_ARRAY(Type, lower, upper, name) check.Elements(#name, state.name);
#define GS_COLUMN(table, Type, name, member) \
    check.Column(#name, state.table, [](const auto& record) -> const auto& { return record.member; });
#include "state/game_state_fields.h"
#undef GS_FIELD
#undef GS_ARRAY
#undef GS_COLUMN
    return bad;
}

std::vector<std::string> PoolIndicesOutsideRings(const GameState& s) {
    struct Ring {
        const char* index;
        int value, lower, upper;
    };
    using GS = GameState;
    // The bounds come from the array types, so resizing a mesh array moves its check along. Both
    // flash indices point into the same gunFlashMesh array.
    const Ring rings[] = {
        {"playerFlashIndex", s.playerFlashIndex, decltype(GS::gunFlashMesh)::kLower, decltype(GS::gunFlashMesh)::kUpper},
        {"enemyFlashIndex", s.enemyFlashIndex, decltype(GS::gunFlashMesh)::kLower, decltype(GS::gunFlashMesh)::kUpper},
        {"plumeNewest", s.plumeNewest, decltype(GS::plumeMesh)::kLower, decltype(GS::plumeMesh)::kUpper},
        {"sprayNewest", s.sprayNewest, decltype(GS::sprayMesh)::kLower, decltype(GS::sprayMesh)::kUpper},
        {"snowDomeNewest", s.snowDomeNewest, decltype(GS::snowDomeMesh)::kLower, decltype(GS::snowDomeMesh)::kUpper},
        {"bloodPoolIndex", s.bloodPoolIndex, decltype(GS::bloodPoolMesh)::kLower, decltype(GS::bloodPoolMesh)::kUpper},
        {"bulletHoleIndex", s.bulletHoleIndex, decltype(GS::bulletHoleMesh)::kLower,
         decltype(GS::bulletHoleMesh)::kUpper},
    };
    std::vector<std::string> bad;
    for (const Ring& r : rings)
        if (r.value < r.lower || r.value > r.upper)
            bad.push_back(std::string(r.index) + " = " + std::to_string(r.value) + " (ring " +
                          std::to_string(r.lower) + " to " + std::to_string(r.upper) + ")");
    return bad;
}

std::string FirstFew(const std::vector<std::string>& items, size_t most) {
    std::string text;
    // With 10 items and a limit of 8 this joins eight by commas, and the line below adds " and 2
    // more". An empty list gives an empty text.
    for (size_t i = 0; i < items.size() && i < most; ++i) text += (i ? ", " : "") + items[i];
    if (items.size() > most) text += " and " + std::to_string(items.size() - most) + " more";
    return text;
}
