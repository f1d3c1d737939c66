// The dice pair of every card kind, the one table the card painter reads.
// A card shows its two dice one above the other, the higher die on top.
//
// How the card picture groups are laid out (spai.img upright, hpai.img sideways):
//   0-based position k (k = 0..20)  -> the face of kind k; the program reads it as picture k+1
//   0-based positions 21..25        -> the five card backs, read by the program as 22..26
// So both groups hold exactly 26 pictures and no leading dummy.
#pragma once

#include <array>

namespace assets {

struct CardFace {
    int upperDie;      // 1..6, drawn on the upper half
    int lowerDie;      // 1..6, drawn on the lower half
    const char* name;  // the card's name, for the help page and for readers of this table
};

inline constexpr int kindCount = 21;
inline constexpr int backCount = 5;
inline constexpr int firstBackPicture = 22;  // as the program counts: 22..26

inline constexpr std::array<CardFace, kindCount> cardFaces = {{
    {2, 1, "猫猫"},  // kind 0
    {6, 5, "斧头"},  // kind 1
    {6, 4, "红拾"},  // kind 2
    {6, 1, "高高"},  // kind 3
    {2, 2, "长二"},  // kind 4
    {5, 5, "梅子"},  // kind 5
    {3, 3, "中三"},  // kind 6
    {3, 1, "和牌"},  // kind 7
    {4, 1, "一四"},  // kind 8
    {3, 2, "拐子"},  // kind 9
    {4, 4, "人牌"},  // kind 10
    {4, 3, "叫鸡"},  // kind 11
    {5, 2, "二五"},  // kind 12
    {1, 1, "地牌"},  // kind 13
    {6, 2, "胖八"},  // kind 14
    {5, 3, "三五"},  // kind 15
    {6, 6, "天牌"},  // kind 16
    {5, 4, "红九"},  // kind 17
    {6, 3, "弯边"},  // kind 18
    {5, 1, ""},      // kind 19 (no name)
    {4, 2, ""},      // kind 20 (no name)
}};

// The five backs, in picture order 22..26.
inline constexpr std::array<const char*, backCount> cardBackNames = {"Orvinda", "古典文化", "水墨青竹",
                                                                     "绿色知己", "紫金锦纹"};

}  // namespace assets
