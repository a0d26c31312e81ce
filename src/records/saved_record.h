#pragma once
// What the save writer and reader know about the types of saved fields.
//
// A saved record is any type with `template <class V> void Visit(V& v)` that hands each field to the
// visitor, in file order, as `v("key", field)`. Fields are int, int64_t, float, double, bool,
// std::string, DateTime, enum class values, nested records, std::vector of these, and std::optional of
// a text, list or record that the game tests for null.

#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

namespace mossle {

namespace detail {
struct VisitProbe {
    template <class T>
    void operator()(std::string_view, T&) {}
};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
}  // namespace detail

template <class T>
concept SavedRecord = requires(T& record, detail::VisitProbe& probe) { record.Visit(probe); };

template <class T>
inline constexpr bool kIsSavedList = detail::IsVector<T>::value;
template <class T>
inline constexpr bool kIsSavedOptional = detail::IsOptional<T>::value;

}  // namespace mossle
