/*
 * Gives access to the fields of a GameState by name, with values as text. The rows in kFields tie
 * a name to a kind, bounds and an accessor; Visit turns kind and address into a typed reference,
 * and the overloads of Assign, Write and LineValue do the work for that type. SetField and
 * DumpField go through Resolve first, which checks name and index. RecordLines leaves out zero
 * values, so putting a record back takes ZeroRecordFields with the same filter first, then
 * ApplyRecordLine for each line, which ends in SetField.
 */
#include "state/state_fields.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "state/json_text.h"

namespace {

// Assign takes its target by reference, so a member declared int binds to the int32_t overload
// only while the two are the same type.
static_assert(std::is_same_v<int, int32_t>, "light types are read as Longs");

// ---- Members of compound values ------------------------------------------------

template <class V, class Fn>
void Members(V& v, Fn&& fn) requires std::is_same_v<std::remove_const_t<V>, Vector> {
    // The order of these calls is the order of the members in dumped JSON, in record lines and in
    // the list that error messages give. The strings are what a path must match, case included.
    fn("x", v.x);
    fn("y", v.y);
    fn("z", v.z);
}

template <class V, class Fn>
void Members(V& v, Fn&& fn) requires std::is_same_v<std::remove_const_t<V>, Color4> {
    fn("r", v.r);
    fn("g", v.g);
    fn("b", v.b);
    fn("a", v.a);
}

// A member that is itself compound is followed one level deeper by the callers, so "position.x" is
// resolved in two steps: position here, then x among the members of the vector.
template <class V, class Fn>
void Members(V& v, Fn&& fn) requires std::is_same_v<std::remove_const_t<V>, LightDescription> {
    fn("type", v.type);
    fn("diffuse", v.diffuse);
    fn("specular", v.specular);
    fn("ambient", v.ambient);
    fn("position", v.position);
    fn("direction", v.direction);
    fn("range", v.range);
    fn("falloff", v.falloff);
    fn("attenuation0", v.attenuation0);
    fn("attenuation1", v.attenuation1);
    fn("attenuation2", v.attenuation2);
    fn("theta", v.theta);
    fn("phi", v.phi);
}

// A collision result is read-only in the engine's interface; scripts work on
// this copy of it and the result is rebuilt from the copy.
struct CollisionView {
    bool hit = false;
    Vector point;
};

template <class V, class Fn>
void Members(V& v, Fn&& fn) requires std::is_same_v<std::remove_const_t<V>, CollisionView> {
    fn("hit", v.hit);
    fn("point", v.point);
}

// Satisfied by a type that has a Members overload. Such an overload is what routes a value into
// the generic Assign, Write and ValueLines, with no further code for each type. CollisionResult
// has none and gets there by way of CollisionView.
template <class T>
concept Compound = requires(T& v) { Members(v, [](const char*, auto&) {}); };

// Joins the member names for error messages; a Vector gives "x, y, z".
template <class T>
std::string MemberList(const T& v) {
    std::string names;
    Members(v, [&](const char* name, const auto&) { names += (names.empty() ? "" : ", ") + std::string(name); });
    return names;
}

// "position.x" -> "position" and "x".
std::pair<std::string_view, std::string_view> SplitMember(std::string_view path) {
    // Only the first dot splits, so "a.b.c" gives "a" and "b.c", and the rest is split again one
    // level down. Without a dot the second part is empty, which callers take to mean the whole
    // value. Both parts are views into the caller's text and last no longer than it does.
    size_t dot = path.find('.');
    if (dot == std::string_view::npos) return {path, {}};
    return {path.substr(0, dot), path.substr(dot + 1)};
}

// The result is false in each case, so that a caller can set the message and fail in one return
// statement.
bool NoMembers(const std::string& label, const char* kind, std::string* error) {
    *error = label + " is " + kind + " and has no members";
    return false;
}

// ---- Engine objects ------------------------------------------------------------

template <class T>
constexpr bool kHandleObject = std::is_same_v<T, Mesh> || std::is_same_v<T, Actor> ||
                               std::is_same_v<T, ModelActor> || std::is_same_v<T, Terrain> ||
                               std::is_same_v<T, Sound2D> || std::is_same_v<T, Sound3D>;

// The engine's single service objects have no state to read or write; the
// script's table reaches them all through this stand-in.
struct ServiceObject {};

// Serves as the list of accepted service types: KindOf refuses to compile for a field type that is
// neither a value, a handle object nor named here.
template <class T>
constexpr bool kServiceObject = std::is_same_v<T, ServiceObject> ||
    std::is_same_v<T, Engine> || std::is_same_v<T, Scene> || std::is_same_v<T, TextureFactory> ||
    std::is_same_v<T, MaterialFactory> || std::is_same_v<T, LightEngine> || std::is_same_v<T, Screen2D> ||
    std::is_same_v<T, Text2D> || std::is_same_v<T, InputDevice> || std::is_same_v<T, Camera> ||
    std::is_same_v<T, Atmosphere> || std::is_same_v<T, SoundEngine> || std::is_same_v<T, SoundListener> ||
    std::is_same_v<T, MusicPlayer>;

// Selects the Assign and Write overloads for objects, and marks the types that record lines and
// zeroing pass over.
template <class T>
concept EngineObject = kHandleObject<T> || kServiceObject<T>;

// ---- Reading values ------------------------------------------------------------

bool BadValue(const std::string& text, const std::string& label, const std::string& expected, std::string* error) {
    *error = "bad value " + text + " for " + label + " (" + expected + ")";
    return false;
}

// kTooLarge is kept apart from kBad so that a well-formed number beyond the range gets a message
// about the range, not about its syntax.
enum class NumberRead { kOk, kBad, kTooLarge };

// Parses the whole text as one finite double. Trailing or leading characters make it bad: "12abc"
// and " 12" are both refused. When from_chars fails, *out keeps what the caller put there, which
// is why the callers start it at 0.
NumberRead ReadNumber(const std::string& text, double* out) {
    std::string_view s = text;
    // from_chars takes no leading plus sign, so it is removed here. Without the check for a minus
    // after it, "+-5" would be read as -5.
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        if (!s.empty() && s.front() == '-') return NumberRead::kBad;
    }
    if (s.empty()) return NumberRead::kBad;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), *out);
    // Tested before the error code, so a number that is too large but has junk after it counts as
    // bad, not as too large.
    if (end != s.data() + s.size()) return NumberRead::kBad;
    if (ec == std::errc::result_out_of_range) return NumberRead::kTooLarge;
    if (ec != std::errc()) return NumberRead::kBad;
    if (!std::isfinite(*out)) return NumberRead::kBad;  // "inf", "nan"
    return NumberRead::kOk;
}

// Reads through a double, which holds each 16- and 32-bit integer exactly. So "1e3" and "3.0" are
// accepted as whole numbers, "2.5" is a bad value, and "40000" for an int16_t is out of range, as
// the highest is 32767.
template <class Whole>
bool AssignWhole(Whole& target, const std::string& text, const std::string& label, const char* typeName,
                 std::string* error) {
    constexpr auto lo = std::numeric_limits<Whole>::min();
    constexpr auto hi = std::numeric_limits<Whole>::max();
    const std::string expected = std::string(typeName) + ": a whole number from " + std::to_string(lo) + " to " +
                                 std::to_string(hi);
    double value = 0;
    NumberRead read = ReadNumber(text, &value);
    if (read == NumberRead::kBad || (read == NumberRead::kOk && value != std::floor(value))) {
        return BadValue(text, label, expected, error);
    }
    // This has to come before the cast below: converting a double that the integer type can't hold
    // is undefined behaviour.
    if (read == NumberRead::kTooLarge || value < lo || value > hi) {
        *error = text + " is outside the range of " + label + " (" + expected + ")";
        return false;
    }
    target = static_cast<Whole>(value);
    return true;
}

bool Assign(int16_t& target, std::string_view member, const std::string& text, const std::string& label,
            std::string* error) {
    if (!member.empty()) return NoMembers(label, "an Integer", error);
    return AssignWhole(target, text, label, "an Integer", error);
}

bool Assign(int32_t& target, std::string_view member, const std::string& text, const std::string& label,
            std::string* error) {
    if (!member.empty()) return NoMembers(label, "a Long", error);
    return AssignWhole(target, text, label, "a Long", error);
}

// The text is read as a double and then narrowed, so a Single may lose digits but is never left
// infinite: the checks below turn such a value away.
bool Assign(float& target, std::string_view member, const std::string& text, const std::string& label,
            std::string* error) {
    if (!member.empty()) return NoMembers(label, "a Single", error);
    const char* expected = "a Single: a finite number";
    double value = 0;
    NumberRead read = ReadNumber(text, &value);
    if (read == NumberRead::kBad) return BadValue(text, label, expected, error);
    float single = static_cast<float>(value);
    // Two ways to be too large: "1e999" doesn't fit a double at all, while "1e39" does but becomes
    // infinite as a float, whose maximum is about 3.4e38.
    if (read == NumberRead::kTooLarge || !std::isfinite(single)) {
        *error = text + " is outside the range of " + label + " (a Single)";
        return false;
    }
    target = single;
    return true;
}

// Only the exact lower-case words count; "1" and "True" are refused.
bool Assign(bool& target, std::string_view member, const std::string& text, const std::string& label,
            std::string* error) {
    if (!member.empty()) return NoMembers(label, "a Boolean", error);
    if (text == "true" || text == "false") {
        target = text == "true";
        return true;
    }
    return BadValue(text, label, "a Boolean: true or false", error);
}

// Undoes the quoting that LineValue applies to strings. The value is built up separately and moved
// into the target only after the last character has passed, so a bad escape near the end changes
// nothing.
bool Assign(std::string& target, std::string_view member, const std::string& text, const std::string& label,
            std::string* error) {
    if (!member.empty()) return NoMembers(label, "a String", error);
    const char* expected = "a String: \"text\" in double quotes, \\\" for a quote, \\\\ for a backslash";
    // The length test is needed because in a text of a single quote character the first and the
    // last character are the same one, and it would pass as both opening and closing quote.
    if (text.size() < 2 || text.front() != '"' || text.back() != '"') return BadValue(text, label, expected, error);
    std::string value;
    const size_t last = text.size() - 1;  // the closing quote
    for (size_t i = 1; i < last; ++i) {
        char c = text[i];
        // A bare quote before the end means that the string closed early and something follows it.
        if (c == '"') return BadValue(text, label, expected, error);
        if (c == '\\') {
            // In a text that ends in a backslash and a quote, the escape would use up the closing
            // quote and leave the string open.
            if (i + 1 >= last) return BadValue(text, label, expected, error);  // the closing quote is escaped
            // The increment steps over the escaped character, so the loop doesn't look at it again
            // and take an escaped quote for a bare one.
            char next = text[++i];
            if (next != '"' && next != '\\') {
                *error = "bad value " + text + " for " + label + ": unknown escape \\" + next + " (" + expected + ")";
                return false;
            }
            c = next;
        }
        value += c;
    }
    target = std::move(value);
    return true;
}

// Declared ahead because the overload for CollisionResult below calls it with a CollisionView
// before its definition.
template <Compound T>
bool Assign(T& target, std::string_view member, const std::string& text, const std::string& label,
            std::string* error);

bool Assign(CollisionResult& target, std::string_view member, const std::string& text, const std::string& label,
            std::string* error) {
    // The view starts from the current result, so setting only "hit" keeps the point, and setting
    // "point.x" keeps the hit and the other coordinates.
    CollisionView view{target.IsCollision(), target.GetImpactPoint()};
    if (!Assign(view, member, text, label, error)) return false;
    target = CollisionResult(view.hit, view.point);
    return true;
}

template <Compound T>
bool Assign(T& target, std::string_view member, const std::string& text, const std::string& label,
            std::string* error) {
    // A compound value has no text form of its own; it is set one member at a time. The message
    // lists the names that would work.
    if (member.empty()) {
        *error = label + " has members; set one of them: " + label + ".name (" + MemberList(target) + ")";
        return false;
    }
    // Plain variables, not a structured binding: the lambda below captures them.
    const std::pair<std::string_view, std::string_view> parts = SplitMember(member);
    // Each call uses up one part of the path. For "position.x" the head is "position" and the rest
    // "x"; the next call has the head "x" and an empty rest, and the overload for a plain value
    // then accepts it.
    const std::string_view head = parts.first, rest = parts.second;
    bool found = false;
    bool ok = false;
    // Members calls the lambda for each member and can't be stopped midway, so once one has
    // matched, found makes the remaining calls return at once.
    Members(target, [&](const char* name, auto& value) {
        if (found || head != name) return;
        found = true;
        ok = Assign(value, rest, text, label + "." + name, error);
    });
    if (!found) *error = label + " has no member \"" + std::string(head) + "\" (" + MemberList(target) + ")";
    // With a wrong name the message was set just above; with a bad value it was set by the inner
    // Assign, whose label already has the longer path.
    return found && ok;
}

// Needed even though it only fails: SetValue is compiled for each type that Visit can hand out,
// engine objects included.
template <EngineObject T>
bool Assign(T&, std::string_view, const std::string&, const std::string& label, std::string* error) {
    *error = label + " is an engine object and can't be set";
    return false;
}

// ---- Writing values ------------------------------------------------------------

bool Write(int16_t value, std::string_view member, const std::string& label, std::string* json, std::string* error) {
    if (!member.empty()) return NoMembers(label, "an Integer", error);
    *json = std::to_string(value);
    return true;
}

bool Write(int32_t value, std::string_view member, const std::string& label, std::string* json, std::string* error) {
    if (!member.empty()) return NoMembers(label, "a Long", error);
    *json = std::to_string(value);
    return true;
}

bool Write(float value, std::string_view member, const std::string& label, std::string* json, std::string* error) {
    if (!member.empty()) return NoMembers(label, "a Single", error);
    *json = JsonNumber(value);
    return true;
}

bool Write(bool value, std::string_view member, const std::string& label, std::string* json, std::string* error) {
    if (!member.empty()) return NoMembers(label, "a Boolean", error);
    *json = value ? "true" : "false";
    return true;
}

bool Write(const std::string& value, std::string_view member, const std::string& label, std::string* json,
           std::string* error) {
    if (!member.empty()) return NoMembers(label, "a String", error);
    *json = JsonString(value);
    return true;
}

// Declared ahead for the CollisionResult overload below, as with Assign.
template <Compound T>
bool Write(const T& value, std::string_view member, const std::string& label, std::string* json,
           std::string* error);

bool Write(const CollisionResult& value, std::string_view member, const std::string& label, std::string* json,
           std::string* error) {
    return Write(CollisionView{value.IsCollision(), value.GetImpactPoint()}, member, label, json, error);
}

template <Compound T>
bool Write(const T& value, std::string_view member, const std::string& label, std::string* json,
           std::string* error) {
    bool ok = true;
    // Without a member the whole value becomes a JSON object, each item written by its own
    // overload, so compounds nest. With a member, only the value at the end of the path is
    // written, without an object around it.
    if (member.empty()) {
        std::string out = "{";
        Members(value, [&](const char* name, const auto& item) {
            std::string text;
            // After a failure, ok stays false and the remaining members are skipped, which keeps
            // the first error message.
            if (!ok || !(ok = Write(item, {}, label + "." + name, &text, error))) return;
            // A size above 1 means that something already follows the opening brace, so a comma is
            // due.
            out += (out.size() > 1 ? "," : "") + JsonString(name) + ":" + text;
        });
        *json = out + "}";
        return ok;
    }
    // Plain variables, not a structured binding: the lambda below captures them.
    const std::pair<std::string_view, std::string_view> parts = SplitMember(member);
    const std::string_view head = parts.first, rest = parts.second;
    bool found = false;
    Members(value, [&](const char* name, const auto& item) {
        if (found || head != name) return;
        found = true;
        ok = Write(item, rest, label + "." + name, json, error);
    });
    if (!found) *error = label + " has no member \"" + std::string(head) + "\" (" + MemberList(value) + ")";
    return found && ok;
}

// A handle object is dumped as the index of its handle, or null if it doesn't exist; a service
// object is null in each case. Neither form can be given back to Assign.
template <EngineObject T>
bool Write(const T& value, std::string_view member, const std::string& label, std::string* json,
           std::string* error) {
    if (!member.empty()) return NoMembers(label, "an engine object", error);
    if constexpr (kHandleObject<T>) {
        *json = value.Exists() ? std::to_string(value.handle().index) : "null";
    } else {
        *json = "null";
    }
    return true;
}

// ---- Values as lines ----------------------------------------------------------------

// The value's text in SetField's syntax; false when it is zero (nothing to
// write) or cannot be written on a line (*odd set).
bool LineValue(int16_t v, std::string* text, bool*) {
    *text = std::to_string(v);
    return v != 0;
}
bool LineValue(int32_t v, std::string* text, bool*) {
    *text = std::to_string(v);
    return v != 0;
}
bool LineValue(float v, std::string* text, bool* odd) {
    // ReadNumber refuses infinities and NaN, so a line with one could not be read back. The comma
    // expression sets *odd and returns false.
    if (!std::isfinite(v)) return *odd = true, false;
    // Negative zero compares equal to 0 but has other bits, so it gets a line; left out, it would
    // come back as plain zero.
    if (v == 0 && !std::signbit(v)) return false;
    *text = JsonNumber(v);
    return true;
}
bool LineValue(bool v, std::string* text, bool*) {
    *text = v ? "true" : "false";
    return v;
}
// The reverse of the string Assign: quotes and backslashes get a backslash before them, other
// characters pass unchanged. An empty string counts as zero and gets no line.
bool LineValue(const std::string& v, std::string* text, bool* odd) {
    if (v.empty()) return false;
    std::string out = "\"";
    for (char c : v) {
        // A record is kept as single lines and there is no escape for a line break, so such a
        // string is reported as odd.
        if (c == '\n' || c == '\r') return *odd = true, false;
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    *text = out + "\"";
    return true;
}

// Goes down to the plain values and writes one line for each that isn't zero. A Vector of 0, 2, 0
// with the label "p" gives a single line, for "p.y".
template <class T>
void ValueLines(const T& value, const std::string& label, std::vector<std::string>* out,
                std::vector<std::string>* leftOut) {
    if constexpr (std::is_same_v<T, CollisionResult>) {
        ValueLines(CollisionView{value.IsCollision(), value.GetImpactPoint()}, label, out, leftOut);
    } else if constexpr (Compound<T>) {
        Members(value, [&](const char* name, const auto& item) { ValueLines(item, label + "." + name, out, leftOut); });
    } else {
        std::string text;
        bool odd = false;
        if (LineValue(value, &text, &odd)) out->push_back(label + " " + text);
        // The label of a value that can't be written goes to leftOut, so the caller can tell it
        // apart from one left out for being zero.
        if (odd) leftOut->push_back(label);
    }
}

// ---- The table -------------------------------------------------------------------
//
// One row a field: its name, the kind of value it holds, its bounds, and a
// small function that finds the value (an element of an array) in the record.
// Everything else is done by kind, once for every field of that kind, so the
// table costs one tiny function a field to build, not a set of templates.

enum class Kind : uint8_t {
    // Order matters here: IsObjectKind compares against kMesh, so kinds with a value must stay
    // before it and engine objects from it on. A new kind also needs a branch in KindOf and a case
    // in Visit.
    kInteger, kLong, kSingle, kBoolean, kString, kVector, kCollision, kLight,
    kMesh, kActor, kModelActor, kTerrain, kSound2D, kSound3D, kService,
};

// Works at compile time, from the type a row names. The assertion depends on T and so fires only
// when an unlisted type reaches the last branch.
template <class T>
constexpr Kind KindOf() {
    if constexpr (std::is_same_v<T, int16_t>) return Kind::kInteger;
    else if constexpr (std::is_same_v<T, int32_t>) return Kind::kLong;
    else if constexpr (std::is_same_v<T, float>) return Kind::kSingle;
    else if constexpr (std::is_same_v<T, bool>) return Kind::kBoolean;
    else if constexpr (std::is_same_v<T, std::string>) return Kind::kString;
    else if constexpr (std::is_same_v<T, Vector>) return Kind::kVector;
    else if constexpr (std::is_same_v<T, CollisionResult>) return Kind::kCollision;
    else if constexpr (std::is_same_v<T, LightDescription>) return Kind::kLight;
    else if constexpr (std::is_same_v<T, Mesh>) return Kind::kMesh;
    else if constexpr (std::is_same_v<T, Actor>) return Kind::kActor;
    else if constexpr (std::is_same_v<T, ModelActor>) return Kind::kModelActor;
    else if constexpr (std::is_same_v<T, Terrain>) return Kind::kTerrain;
    else if constexpr (std::is_same_v<T, Sound2D>) return Kind::kSound2D;
    else if constexpr (std::is_same_v<T, Sound3D>) return Kind::kSound3D;
    else {
        static_assert(kServiceObject<T>, "a field type the script's table does not know");
        return Kind::kService;
    }
}

constexpr bool IsObjectKind(Kind kind) { return kind >= Kind::kMesh; }

// Calls fn with the value at p as its own type.
template <class Fn>
decltype(auto) Visit(Kind kind, void* p, Fn&& fn) {
    // The casts hold only if the kind matches what p really points to; a void pointer gives the
    // compiler no way to check. fn is compiled for each of these types and has to return the same
    // type for all of them.
    switch (kind) {
        case Kind::kInteger: return fn(*static_cast<int16_t*>(p));
        case Kind::kLong: return fn(*static_cast<int32_t*>(p));
        case Kind::kSingle: return fn(*static_cast<float*>(p));
        case Kind::kBoolean: return fn(*static_cast<bool*>(p));
        case Kind::kString: return fn(*static_cast<std::string*>(p));
        case Kind::kVector: return fn(*static_cast<Vector*>(p));
        case Kind::kCollision: return fn(*static_cast<CollisionResult*>(p));
        case Kind::kLight: return fn(*static_cast<LightDescription*>(p));
        case Kind::kMesh: return fn(*static_cast<Mesh*>(p));
        case Kind::kActor: return fn(*static_cast<Actor*>(p));
        case Kind::kModelActor: return fn(*static_cast<ModelActor*>(p));
        case Kind::kTerrain: return fn(*static_cast<Terrain*>(p));
        case Kind::kSound2D: return fn(*static_cast<Sound2D*>(p));
        case Kind::kSound3D: return fn(*static_cast<Sound3D*>(p));
        case Kind::kService: break;
    }
    // Services have nothing to point at in this table's terms, so p is ignored and fn gets one
    // shared empty object, enough to choose the EngineObject overloads.
    static ServiceObject none;
    return fn(none);
}

struct FieldEntry {
    const char* name;
    Kind kind;
    bool isArray;
    // Both bounds are inclusive. A field that is no array has 0 and 0, so a loop from lower to
    // upper runs once for it, which ZeroEntry relies on.
    int lower, upper;
    // The value, or the element of the index; the index is checked against
    // the bounds before (so the rows need no checks of their own), and a
    // field of no array ignores it.
    void* (*at)(GameState&, int index);

    // Lets reading code use the same accessor as writing code. The constness is cast away, so
    // callers that hold a const state must only read through the pointer; DumpValue and LinesEntry
    // take the value as const auto& for this.
    void* At(const GameState& state, int index) const { return at(const_cast<GameState&>(state), index); }
};

using Integer = GameState::Integer;
using Long = GameState::Long;
using Single = GameState::Single;
using Boolean = GameState::Boolean;
using String = GameState::String;

// The bounds of a column come from the type of its table, so they follow when the table is
// resized.
template <class T>
constexpr int kLowerOf = T::kLower;
template <class T>
constexpr int kUpperOf = T::kUpper;

// The lambda captures nothing and so converts to a plain function pointer, which lets the whole
// table be constexpr. Type must be the field's real type: the void pointer hides a mismatch from
// the compiler.
#define GS_FIELD(Type, name) {#name, KindOf<Type>(), false, 0, 0, [](GameState& s, int) -> void* { return &s.name; }},
// The script's index starts at lower while begin() is the first element: with bounds 1 to 16,
// index 3 is at offset 2.
#define GS_ARRAY(Type, lower, upper, name) \
    {#name, KindOf<Type>(), true, lower, upper, [](GameState& s, int i) -> void* { return s.name.begin() + (i - lower); }},
// Shows one member of a table of structs as an array of its own: with a lower bound of 1, index 3
// of the name reaches the member in begin()[2].
#define GS_COLUMN(table, Type, name, member)                                                              \
    {#name, KindOf<Type>(), true, kLowerOf<decltype(GameState::table)>, kUpperOf<decltype(GameState::table)>, \
     [](GameState& s, int i) -> void* { return &s.table.begin()[i - kLowerOf<decltype(GameState::table)>].member; }},
// The order of the rows is the order in which FieldNames, ValueFieldNames and RecordLines give the
// fields.
constexpr FieldEntry kFields[] = {
#include "state/game_state_fields.h"
};
#undef GS_FIELD
#undef GS_ARRAY
#undef GS_COLUMN

bool SetValue(const FieldEntry& entry, GameState& state, int index, std::string_view member, const std::string& text,
              const std::string& label, std::string* error) {
    return Visit(entry.kind, entry.At(state, index), [&](auto& target) {
        // Work on a copy so that a bad value leaves the record as it was.
        auto value = target;
        // Only the member named by the path changes in the copy, so moving it back keeps the other
        // members as they were.
        if (!Assign(value, member, text, label, error)) return false;
        target = std::move(value);
        return true;
    });
}

bool DumpValue(const FieldEntry& entry, const GameState& state, int index, std::string_view member,
               const std::string& label, std::string* json, std::string* error) {
    return Visit(entry.kind, entry.At(state, index),
                 [&](const auto& value) { return Write(value, member, label, json, error); });
}

// An array without an index becomes a JSON array from the lower to the upper bound. A member path
// is applied to each element, so naming "x" on an array of vectors gives the list of their x
// values.
bool DumpEntry(const FieldEntry& entry, const GameState& state, std::optional<int> index, std::string_view member,
               const std::string& label, std::string* json, std::string* error) {
    if (!entry.isArray || index) return DumpValue(entry, state, index.value_or(0), member, label, json, error);
    std::string out = "[";
    for (int i = entry.lower; i <= entry.upper; ++i) {
        std::string item;
        // The first failure ends the dump before *json is touched.
        if (!DumpValue(entry, state, i, member, label, &item, error)) return false;
        if (i > entry.lower) out += ',';
        out += item;
    }
    *json = out + "]";
    return true;
}

// An element's label has the form "name(3)", which ApplyRecordLine takes apart again; members are
// added after the bracket, as in "name(3).x".
void LinesEntry(const FieldEntry& entry, const GameState& state, std::vector<std::string>* out,
                std::vector<std::string>* leftOut) {
    auto lines = [&](int index, const std::string& label) {
        Visit(entry.kind, entry.At(state, index), [&](const auto& value) {
            using T = std::remove_cvref_t<decltype(value)>;
            // Visit compiles this lambda for engine objects too, and LineValue has no overload for
            // them, so the call must vanish at compile time.
            if constexpr (!EngineObject<T>) ValueLines(value, label, out, leftOut);
        });
    };
    if (!entry.isArray) return lines(0, entry.name);
    for (int i = entry.lower; i <= entry.upper; ++i) lines(i, std::string(entry.name) + "(" + std::to_string(i) + ")");
}

void ZeroEntry(const FieldEntry& entry, GameState& state) {
    for (int i = entry.lower; i <= entry.upper; ++i) {
        Visit(entry.kind, entry.at(state, i), [](auto& value) {
            using T = std::remove_cvref_t<decltype(value)>;
            // Assigns a freshly value-initialized T; engine objects keep what they hold.
            if constexpr (!EngineObject<T>) value = T{};
        });
    }
}

// Fields the record kept once and dropped because nothing read them. Files
// written before (replays, scripts) still name them and still load: a value
// given to one is ignored, and a dump of one is null.
constexpr std::string_view kNoLongerKept[] = {
    "loopIndex", "loopIndex2",   "loopIndex3",     "plumeAgeStep", "iceShotX",    "iceShotY",
    "iceShotZ",  "enemyToRider", "treeSizeFactor", "enemyFlashX",  "enemyFlashY", "enemyFlashZ"};

bool NoLongerKept(std::string_view name) {
    // Only the part before the first dot is compared, so an old name with a member path is
    // recognized as well.
    std::string_view base = SplitMember(name).first;
    for (std::string_view old : kNoLongerKept)
        if (base == old) return true;
    return false;
}

std::string Lowered(std::string_view text) {
    std::string out(text);
    // tolower is undefined for negative values other than EOF, which a plain char can have, hence
    // the cast to unsigned char.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

const FieldEntry* FindEntry(std::string_view name) {
    // Built once, on the first call. The keys are views of the string literals in kFields, which
    // last as long as the program. With two rows of one name, emplace would keep the first.
    static const std::unordered_map<std::string_view, const FieldEntry*> byName = [] {
        std::unordered_map<std::string_view, const FieldEntry*> map;
        for (const FieldEntry& entry : kFields) map.emplace(entry.name, &entry);
        return map;
    }();
    auto it = byName.find(name);
    return it == byName.end() ? nullptr : it->second;
}

// Finds the field of a name, checks the index against it and splits off the
// member path. label is how messages name the field or element.
const FieldEntry* Resolve(const std::string& name, std::optional<int> index, std::string_view* member,
                          std::string* label, std::string* error) {
    // rest is a view into name, so the member handed back is valid only while the caller's string
    // lives.
    auto [base, rest] = SplitMember(name);
    // An empty part has to be refused here: "pos." would split into "pos" and an empty member,
    // which further on means the whole field.
    if (name.empty() || name.front() == '.' || name.back() == '.' || name.find("..") != std::string::npos) {
        *error = "bad field name \"" + name + "\"";
        return nullptr;
    }
    const FieldEntry* entry = FindEntry(base);
    if (!entry) {
        *error = "unknown field \"" + std::string(base) + "\"";
        for (const FieldEntry& candidate : kFields) {
            // Names must match in case; a match that ignores it only serves to suggest the right
            // spelling.
            if (Lowered(candidate.name) == Lowered(base)) {
                *error += " (did you mean " + std::string(candidate.name) + "?)";
                break;
            }
        }
        return nullptr;
    }
    *label = entry->name;
    // An array may come without an index: DumpField then takes all of it, while SetField refuses.
    if (index) {
        if (!entry->isArray) {
            *error = *label + " is not an array and takes no index";
            return nullptr;
        }
        if (*index < entry->lower || *index > entry->upper) {
            *error = "index " + std::to_string(*index) + " is outside the bounds of " + *label + " (" +
                     std::to_string(entry->lower) + " to " + std::to_string(entry->upper) + ")";
            return nullptr;
        }
        *label += "(" + std::to_string(*index) + ")";
    }
    *member = rest;
    return entry;
}

}  // namespace

// Names no longer kept are let through before Resolve, which would report them as unknown; neither
// their index nor their value is looked at.
bool SetField(GameState& state, const std::string& name, std::optional<int> index, const std::string& valueText,
              std::string* error) {
    if (NoLongerKept(name)) return true;
    std::string_view member;
    std::string label;
    const FieldEntry* entry = Resolve(name, index, &member, &label, error);
    if (!entry) return false;
    // Without this check, value_or(0) below would turn a missing index into element 0, which may
    // even lie outside the bounds.
    if (entry->isArray && !index) {
        *error = label + " is an array: set one element, " + label + "(index) with the index from " +
                 std::to_string(entry->lower) + " to " + std::to_string(entry->upper);
        return false;
    }
    return SetValue(*entry, state, index.value_or(0), member, valueText, label, error);
}

bool DumpField(const GameState& state, const std::string& name, std::optional<int> index, std::string* json,
               std::string* error) {
    if (NoLongerKept(name)) {
        *json = "null";
        return true;
    }
    std::string_view member;
    std::string label;
    const FieldEntry* entry = Resolve(name, index, &member, &label, error);
    if (!entry) return false;
    return DumpEntry(*entry, state, index, member, label, json, error);
}

std::vector<std::string> FieldNames() {
    std::vector<std::string> names;
    for (const FieldEntry& entry : kFields) names.emplace_back(entry.name);
    return names;
}

// Leaves out the engine objects, which have no value that could be set.
std::vector<std::string> ValueFieldNames() {
    std::vector<std::string> names;
    for (const FieldEntry& entry : kFields)
        if (!IsObjectKind(entry.kind)) names.emplace_back(entry.name);
    return names;
}

// The filter is asked once for each field by its name, not for each element or member.
std::vector<std::string> RecordLines(const GameState& state, FieldFilter include, std::vector<std::string>* leftOut) {
    std::vector<std::string> out;
    for (const FieldEntry& entry : kFields)
        if (!IsObjectKind(entry.kind) && include(entry.name)) LinesEntry(entry, state, &out, leftOut);
    return out;
}

// A missing line stands for zero, so without this step a field that is nonzero now but zero in the
// record would keep its present value.
void ZeroRecordFields(GameState& state, FieldFilter include) {
    for (const FieldEntry& entry : kFields)
        if (!IsObjectKind(entry.kind) && include(entry.name)) ZeroEntry(entry, state);
}

// Takes a line such as "name(3).x 1.5" apart into the field name.x, the index 3 and the value 1.5,
// and leaves the checks of bounds and value to SetField.
bool ApplyRecordLine(GameState& state, const std::string& line, FieldFilter include, std::string* error) {
    // Splitting at the first space is enough, since the labels written by LinesEntry have none; a
    // string value keeps its own spaces.
    size_t space = line.find(' ');
    if (space == std::string::npos || space == 0) {
        *error = "expected a field and its value";
        return false;
    }
    std::string name = line.substr(0, space), value = line.substr(space + 1);
    std::optional<int> index;
    size_t open = name.find('(');
    if (open != std::string::npos) {
        size_t close = name.find(')', open);
        if (close == std::string::npos) {
            *error = "bad field \"" + name + "\"";
            return false;
        }
        int i = 0;
        auto [end, ec] = std::from_chars(name.data() + open + 1, name.data() + close, i);
        // The number must fill the brackets, so "()" and "(3x)" are refused. A negative index
        // parses and is then judged against the bounds by Resolve.
        if (ec != std::errc() || end != name.data() + close) {
            *error = "bad field \"" + name + "\"";
            return false;
        }
        index = i;
        // Closes the gap left by the index: "name(3).x" becomes "name.x", the form that SetField
        // expects.
        name = name.substr(0, open) + name.substr(close + 1);
    }
    std::string base = name.substr(0, name.find('.'));
    // This must come before the lookup below, which would refuse an old name and with it the whole
    // line.
    if (NoLongerKept(base)) return true;
    const FieldEntry* entry = FindEntry(base);
    // The filter applies to reading as well as writing, so a line can't set a field that
    // RecordLines would not have written under the same filter.
    if (!entry || IsObjectKind(entry->kind) || !include(entry->name)) {
        *error = "\"" + base + "\" is no field a replay sets";
        return false;
    }
    return SetField(state, name, index, value, error);
}
