#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>
#include <type_traits>

namespace qorvan::ai {

// Member names of an enumeration whose numbers run from 0 upwards: names[i] names number i, an
// empty entry marks a number that names nothing. Graph texts and brain assets use these names.
// Specialise with `static constexpr std::string_view names[] = {...};`.
template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
  EnumNames<E>::names;
};

// The member name of value, or an empty text when the number names no member.
template <NamedEnum E>
constexpr std::string_view NameOf(E value) {
  const auto number = static_cast<int64_t>(value);
  constexpr auto count = static_cast<int64_t>(std::size(EnumNames<E>::names));
  return number >= 0 && number < count ? EnumNames<E>::names[number] : std::string_view();
}

// Looks a member up by its exact name; false (out untouched) when no member has that name.
template <NamedEnum E>
constexpr bool ParseName(std::string_view text, E& out) {
  if (text.empty()) return false;
  for (size_t i = 0; i < std::size(EnumNames<E>::names); ++i) {
    if (EnumNames<E>::names[i] == text) {
      out = static_cast<E>(i);
      return true;
    }
  }
  return false;
}

}  // namespace qorvan::ai
