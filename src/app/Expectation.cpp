/*
 * Checks one value of a JSON state against a script's expectation. `checkExpectation` finds the
 * value by its pointer, `holds` applies the operator, and a failure becomes a sentence that tells
 * a bad pointer, an absent value and a wrong value apart.
 */
#include "Expectation.h"

#include <algorithm>

namespace vantiro::script {
namespace {

// In a string, a wanted value that is not a string is searched for as its JSON text, so 12 is
// found in "score 12". Array elements must be equal as whole values: ["12"] does not contain 12.
bool contains(const nlohmann::json& actual, const nlohmann::json& wanted) {
    if (actual.is_string()) {
        const std::string needle = wanted.is_string() ? wanted.get<std::string>() : wanted.dump();
        return actual.get_ref<const std::string&>().find(needle) != std::string::npos;
    }
    if (actual.is_array()) return std::find(actual.begin(), actual.end(), wanted) != actual.end();
    if (actual.is_object()) return wanted.is_string() && actual.contains(wanted.get<std::string>());
    return false;
}

bool holds(const nlohmann::json& actual, const Expect& expect) {
    switch (expect.op) {
        case CompareOp::equal: return actual == expect.value;
        case CompareOp::notEqual: return actual != expect.value;
        // Ordering needs a number in the state: the string "5" is neither less nor greater than
        // anything.
        case CompareOp::less: return actual.is_number() && actual.get<double>() < expect.value.get<double>();
        case CompareOp::greater: return actual.is_number() && actual.get<double>() > expect.value.get<double>();
        case CompareOp::contains: return contains(actual, expect.value);
    }
    return false;
}

}  // namespace

std::optional<std::string> checkExpectation(const nlohmann::json& state, const Expect& expect) {
    const std::string wanted = std::string(compareOpName(expect.op)) + " " + expect.value.dump();
    nlohmann::json::json_pointer pointer;
    try {
        // Throws for text such as `score`, which lacks the leading slash. An empty pointer is
        // valid and means the whole state.
        pointer = nlohmann::json::json_pointer(expect.pointer);
    } catch (const nlohmann::json::exception&) {
        return "\"" + expect.pointer + "\" is not a JSON pointer";
    }
    const std::string missing = "expected " + expect.pointer + " " + wanted + ", but the state has no " + expect.pointer;
    try {
        // Asked before `at`, which throws when the pointer leads nowhere.
        if (!state.contains(pointer)) return missing;
        const nlohmann::json& actual = state.at(pointer);
        if (holds(actual, expect)) return std::nullopt;
        return "expected " + expect.pointer + " " + wanted + ", actual " + actual.dump();
    } catch (const nlohmann::json::exception&) {
        // An array index that is not a number, say: nothing there either.
        return missing;
    }
}

}  // namespace vantiro::script
