#pragma once

#include <cassert>
#include <type_traits>
#include <utility>
#include <variant>

namespace sorabito {

// A value or the reason there is none, as std::expected will hold it (GCC 12 has no <expected> yet). A read
// returns Expected<Bytes, FileError>, a write Expected<void, FileError>: one signature per operation, and a
// caller cannot take the value without having looked whether there is one.
//
//     if (auto bytes = readFileBytes(path)) use(*bytes); else report(bytes.error());
template <typename T, typename E> class [[nodiscard]] Expected {
    using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;
    static_assert(!std::is_same_v<Stored, E>, "the value and the reason must be told apart by their type");

public:
    // Success of an Expected<void, E>.
    Expected() requires std::is_void_v<T>
    = default;
    Expected(Stored value) requires(!std::is_void_v<T>) : state_(std::in_place_index<0>, std::move(value)) {}
    Expected(E error) : state_(std::in_place_index<1>, std::move(error)) {}

    bool has_value() const { return state_.index() == 0; }
    explicit operator bool() const { return has_value(); }

    const Stored& value() const& {
        assert(has_value());
        return std::get<0>(state_);
    }
    Stored& value() & {
        assert(has_value());
        return std::get<0>(state_);
    }
    Stored&& value() && {
        assert(has_value());
        return std::get<0>(std::move(state_));
    }
    const Stored& operator*() const& { return value(); }
    Stored& operator*() & { return value(); }
    Stored&& operator*() && { return std::move(*this).value(); }
    const Stored* operator->() const { return &value(); }
    Stored* operator->() { return &value(); }

    // The reason; only when there is no value.
    const E& error() const {
        assert(!has_value());
        return std::get<1>(state_);
    }

private:
    std::variant<Stored, E> state_;
};

} // namespace sorabito
