// The small value types that the whole game shares: card kinds, seats, 1-based fixed arrays,
// the kind histogram and the plan marks. Standard C++ only, so the rule engine can use them.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>

namespace lanvorn {

using CardKind = std::int16_t;  // 0..20, four cards of each kind
using Seat = std::int16_t;      // 1 east (the human), 2 north, 3 west; 4 east worked out as a hint
using Flag = std::int32_t;      // 0 or 1
using Colour = std::uint32_t;   // blue * 65536 + green * 256 + red

// The seats by name. The hint works out east's play through the computer's routines as seat 4.
namespace seat {
inline constexpr Seat east = 1;
inline constexpr Seat north = 2;
inline constexpr Seat west = 3;
inline constexpr Seat hint = 4;
}  // namespace seat

// An opaque handle on one card control on the table; only the table knows what it points to.
using CardUnitRef = void*;

inline constexpr int kKindCount = 21;
inline constexpr int kNamedKindCount = 19;

// A fixed array indexed from 1, as the game's tables count their entries.
template <class T, std::size_t N>
struct Array1 {
    std::array<T, N> items{};

    constexpr T& operator[](std::size_t i) {
        assert(i >= 1 && i <= N);
        return items[i - 1];
    }
    constexpr const T& operator[](std::size_t i) const {
        assert(i >= 1 && i <= N);
        return items[i - 1];
    }
    static constexpr std::size_t size() { return N; }
    constexpr auto begin() { return items.begin(); }
    constexpr auto end() { return items.end(); }
    constexpr auto begin() const { return items.begin(); }
    constexpr auto end() const { return items.end(); }
    constexpr void fill(const T& v) { items.fill(v); }
    friend constexpr bool operator==(const Array1&, const Array1&) = default;
};

// Entry k+1 counts kind k (k = 0..20); 22..25 are the 和, 人, 地 and 天 family totals,
// set only when the family's head and at least one partner are present.
using KindHistogram = Array1<std::int16_t, 25>;

// One mark 0..10 per possible lead: entry k+1 for the single kind k (0..18), 20 the 和 family,
// 21 人, 22 地, 23 天. 0 means not held, 10 that no unseen card can beat it.
using PlanMarks = Array1<std::int16_t, 23>;

// The cards a seat cannot see: entry k+1 for kind k (0..18), 20..22 the unseen totals of the
// 人, 地 and 天 families.
using UnseenCounts = Array1<std::int16_t, 22>;

// The card piles, numbered as the table numbers them.
enum PileId : int {
    eastHand = 1,
    northHand,
    westHand,
    eastWon,
    northWon,
    westWon,
    eastTable,
    northTable,
    westTable,
    beatenPile,
    deck,
};
inline constexpr int kPileCount = 11;

}  // namespace lanvorn
