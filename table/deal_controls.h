// The table's units that the shuffle, the deal and the start of play switch on and off.
#pragma once

namespace table {

// 新游戏(&N.), 学习模式(&V) and 登录...(&O.): off while the deck is shuffled and dealt.
void setDealMenusEnabled(bool enabled);

// The deck's LED pair 牌数1 and 牌数2.
void setDeckLedVisible(bool visible);

}  // namespace table
