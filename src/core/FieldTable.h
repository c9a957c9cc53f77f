// A state struct names its fields once, in a table of (runner name, member)
// pairs; the runner's dump and the tests walk that table instead of a
// hand-kept list, so a field added to a struct cannot be forgotten in one
// place and remembered in another.
#pragma once

#include <string_view>
#include <tuple>

namespace vantiro {

template <typename Member>
struct Field {
    std::string_view name;
    Member member;
};

template <typename Member>
Field(std::string_view, Member) -> Field<Member>;

// One table entry whose runner name is the member's own name.
#define VANTIRO_FIELD(Struct, member) ::vantiro::Field{#member, &Struct::member}

// Calls visit(name, value) for every field of `state` in table order.
template <typename State, typename Visit>
void forEachField(const State& state, Visit&& visit) {
    std::apply([&](const auto&... field) { (visit(field.name, state.*(field.member)), ...); }, State::fields());
}

}  // namespace vantiro
