// `expect POINTER OP VALUE`: one value of the dumped state compared with what
// the script expects. Numbers compare by value (1 == 1.0); `contains` looks
// for a substring in a string, an element in an array or a key in an object.
#pragma once

#include "ScriptCommand.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace vantiro::script {

// nullopt when the expectation holds; otherwise a sentence with the expected
// and the actual value.
std::optional<std::string> checkExpectation(const nlohmann::json& state, const Expect& expect);

}  // namespace vantiro::script
