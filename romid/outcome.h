// SPDX-License-Identifier: GPL-3.0-or-later
// A value, or the message that says why there is none.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace romid {

template <typename T> struct Outcome {
    std::optional<T> value;
    std::string error; // empty when value holds

    static Outcome ok(T v) { return Outcome{std::move(v), {}}; }
    static Outcome fail(std::string why) { return Outcome{std::nullopt, std::move(why)}; }
    explicit operator bool() const { return value.has_value(); }
};

} // namespace romid
