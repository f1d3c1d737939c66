// The random lead tactics and their fall-back.
#include "rules/random_tactics.h"

#include "platform/random.h"
#include "rules/game_services.h"
#include "rules/lead_tactics.h"
#include "rules/plan_marks.h"
#include "state/global_state.h"

namespace rules {

namespace {

using lanvorn::globals;
using namespace kind;

// leadByRandomTactics draws at most this many tactics before it falls back to leadLowestHeld.
constexpr int kMaxAttempts = 5;

// Unseen counts: kind k at entry k+1; the 人, 地 and 天 family totals at 20, 21, 22.
int unseenOf(const UnseenCounts& unseen, CardKind k) { return unseen[static_cast<std::size_t>(k) + 1]; }
// The three family totals read 0 unless the family's head and one of its partners are both unseen,
// so a held family is never compared against a family that cannot beat it.
int unseenRen(const UnseenCounts& unseen) { return unseen[kRenFamilyUnseen]; }
int unseenDi(const UnseenCounts& unseen) { return unseen[kDiFamilyUnseen]; }
int unseenTian(const UnseenCounts& unseen) { return unseen[kTianFamilyUnseen]; }

// What the partner and family tactics look at in the seat's own hand.
struct Held {
    // Held keeps a reference to the caller's histogram, so each Held lives only inside the tactic
    // that builds it.
    const KindHistogram& h;
    int operator()(CardKind k) const { return countOf(h, k); }
    // Family totals sit at their own histogram entries (kHeFamilyEntry and the two after it),
    // apart from the per-kind counts that operator() reads.
    int he() const { return h[kHeFamilyEntry]; }
    int ren() const { return h[kRenFamilyEntry]; }
    int di() const { return h[kDiFamilyEntry]; }
};

// Takes a raw PlanMarks entry such as kHeFamilyMark, not a kind, so it reads family marks, which
// have no kind of their own.
int familyMark(const PlanMarks& marks, int entry) { return marks[static_cast<std::size_t>(entry)]; }

// A held count compared with an unseen count; false whenever the held count is 0.
bool sameAs(int held, int unseen) { return held != 0 && held == unseen; }
bool fewerThan(int held, int unseen) { return held != 0 && held < unseen; }

// A partner tactic's answer: 0 nothing, 1 one card, 2 every held card.
enum class PartnerLead { None, OneCard, AllHeld };

// Returns 1 once a play has been made and 0 for None, which is what the random-tactic loop treats
// as "nothing led, try again".
int leadPartner(PartnerLead how, const KindHistogram& histogram, CardKind k, Seat seat) {
    switch (how) {
        case PartnerLead::OneCard:
            services().executePlay(k, 1, seat);
            return 1;
        case PartnerLead::AllHeld:
            leadKindWhole(histogram, k, seat);
            return 1;
        case PartnerLead::None:
            break;
    }
    return 0;
}

// The comparison of a partner tactic, run once with equality (one card) and once with
// less-than (all held cards).
template <class Test>
PartnerLead choosePartnerLead(Test test) {
    // Equality wins: if any comparison is exactly equal, one card is led even when another
    // comparison would also pass with less-than.
    if (test(sameAs)) return PartnerLead::OneCard;
    if (test(fewerThan)) return PartnerLead::AllHeld;
    return PartnerLead::None;
}

// The comparisons that need no held count to be non-zero: a plain equality or less-than.
bool plainSame(int a, int b) { return a == b; }
// earthPartner uses these only behind held.ren() > held.di() or held.he() > held.di(), and those
// guards already make the held total at least 1.
bool plainFewer(int a, int b) { return a < b; }

}  // namespace

// Counts the unseen cards itself, from the zeroed array, and then runs the same loop as the
// overload that is given the counts.
int leadByRandomTactics(const PlanMarks& marks, const KindHistogram& histogram, Seat seat) {
    UnseenCounts unseen{};
    countUnseenCards(histogram, unseen);
    return leadByRandomTactics(marks, histogram, unseen, seat);
}

// The attempt counter is reset and then left in the global state, so afterwards it shows how many
// tactics were tried; the do-while makes at least one try. Returns 1 if a tactic led; otherwise it
// returns leadLowestHeld's answer, which is 0 when that finds nothing to lead.
int leadByRandomTactics(const PlanMarks& marks, const KindHistogram& histogram, const UnseenCounts& unseen,
                        Seat seat) {
    auto& g = globals();
    g.randomTacticAttempts = 0;
    int led = 0;
    do {
        led = tryRandomTactic(marks, histogram, unseen, seat);
        ++g.randomTacticAttempts;
    } while (led == 0 && g.randomTacticAttempts < kMaxAttempts);
    if (led != 0) return 1;
    return leadLowestHeld(histogram, seat);
}

// Leads the first holding found, from the lowest single kinds upward, and stops at the first lead,
// so at most one play is made.
int leadLowestHeld(const KindHistogram& histogram, Seat seat) {
    for (CardKind k = maomao; k <= zhongsan; ++k) {
        if (countOf(histogram, k) != 0) {
            leadKindWhole(histogram, k, seat);
            return 1;
        }
    }
    // Each family comes before its own head and partners.
    for (int f : {family::he, family::ren, family::di}) {
        const CardKind head = familyHead(f);
        const std::size_t totalEntry = static_cast<std::size_t>(kHeFamilyEntry + (family::he - f));
        if (histogram[totalEntry] != 0) {
            leadFamily(histogram, seat, f);
            return 1;
        }
        // head, head + 1 and head + 2 are the family's head and its two partners, the same layout
        // countUnseenCards uses.
        for (CardKind k = head; k <= head + 2; ++k) {
            if (countOf(histogram, k) != 0) {
                leadKindWhole(histogram, k, seat);
                return 1;
            }
        }
    }
    // The 天 family is led only after every lower kind and family has been found empty.
    if (holdsTopKinds(histogram)) {
        leadFamily(histogram, seat, family::tian);
        return 1;
    }
    return 0;
}

// The draw is repeated until it differs from g.lastRandomTactic, which persists across calls, so
// no tactic is drawn twice in a row. It may still come back after another tactic has been drawn in
// between.
int tryRandomTactic(const PlanMarks& marks, const KindHistogram& histogram, const UnseenCounts& unseen,
                    Seat seat) {
    auto& g = globals();
    auto& rng = platform::random();
    rng.reseed();
    int number = 0;
    do {
        number = rng.between(tactic::lowestKinds, tactic::families);
    } while (number == g.lastRandomTactic);
    g.lastRandomTactic = static_cast<std::int16_t>(number);
    return runRandomTactic(number, marks, histogram, unseen, seat) != 0 ? 1 : 0;
}

// A number outside the five tactics leads nothing and answers 0.
int runRandomTactic(int number, const PlanMarks& marks, const KindHistogram& histogram,
                    const UnseenCounts& unseen, Seat seat) {
    switch (number) {
        case tactic::lowestKinds:
            return tacticLowestKinds(marks, histogram, seat);
        case tactic::nextLowestKinds:
            return tacticNextLowestKinds(marks, histogram, seat);
        case tactic::redPartners:
            return tacticRedPartners(marks, histogram, unseen, seat);
        case tactic::blackPartners:
            return tacticBlackPartners(marks, histogram, unseen, seat);
        case tactic::families:
            return tacticFamilies(marks, histogram, unseen, seat);
        default:
            return 0;
    }
}

// Skips kinds marked 10, which nothing unseen can beat, and kinds marked 1, the weakest grade. For
// example, a held 猫猫 marked 1 is passed over, while 斧头 marked 5 is led whole.
int tacticLowestKinds(const PlanMarks& marks, const KindHistogram& histogram, Seat seat) {
    for (CardKind k = maomao; k <= gaogao; ++k) {
        const auto m = markOf(marks, k);
        if (countOf(histogram, k) != 0 && m >= 2 && m <= 9) {
            leadKindWhole(histogram, k, seat);
            return 1;
        }
    }
    return 0;
}

// Unlike the lowest kinds, mark 1 qualifies here, but 9 and 10 do not.
int tacticNextLowestKinds(const PlanMarks& marks, const KindHistogram& histogram, Seat seat) {
    for (CardKind k = changer; k <= zhongsan; ++k) {
        const auto m = markOf(marks, k);
        if (countOf(histogram, k) != 0 && m >= 1 && m <= 8) {
            leadKindWhole(histogram, k, seat);
            return 1;
        }
    }
    return 0;
}

// 叫鸡 is tried only when the 一四 tactic led nothing.
int tacticRedPartners(const PlanMarks& marks, const KindHistogram& histogram, const UnseenCounts& unseen,
                      Seat seat) {
    if (tacticHarmonyRedPartner(marks, histogram, unseen, seat) == 1) return 1;
    return tacticManRedPartner(marks, histogram, unseen, seat);
}

// Tried in order 拐子, 二五, 胖八, 三五, stopping at the first that leads.
int tacticBlackPartners(const PlanMarks& marks, const KindHistogram& histogram, const UnseenCounts& unseen,
                        Seat seat) {
    if (tacticHarmonyBlackPartner(marks, histogram, unseen, seat) == 1) return 1;
    if (tacticManBlackPartner(marks, histogram, unseen, seat) == 1) return 1;
    if (tacticEarthPartner(marks, histogram, unseen, seat) == 1) return 1;
    return tacticEarthPartnerMirror(marks, histogram, unseen, seat);
}

int tacticFamilies(const PlanMarks& marks, const KindHistogram& histogram, const UnseenCounts& unseen,
                   Seat seat) {
    if (tacticHarmonyFamily(marks, histogram, unseen, seat) == 1) return 1;
    if (tacticManFamily(marks, histogram, unseen, seat) == 1) return 1;
    return tacticEarthFamily(marks, histogram, unseen, seat);
}

// 一四: one card or all held against the unseen 红九 and the unseen 天 family.
int tacticHarmonyRedPartner(const PlanMarks& marks, const KindHistogram& histogram,
                            const UnseenCounts& unseen, Seat seat) {
    const Held held{histogram};
    // One or two 一四, both the kind and the 和 family marked below 5, and a 和 family of at most 4
    // cards. Without 叫鸡, a 和 family of 2 or 3 cards also blocks the lead.
    if (held(yisi) == 0 || held(yisi) > 2 || markOf(marks, yisi) >= 5 ||
        familyMark(marks, kHeFamilyMark) >= 5 || held.he() > 4 ||
        (held(jiaoji) == 0 && (held.he() == 2 || held.he() == 3)))
        return 0;
    // For example, one 叫鸡 against one unseen 红九 leads a single 一四; one 叫鸡 against two unseen 红九
    // leads every held 一四.
    const auto how = choosePartnerLead([&](auto cmp) {
        return cmp(held(jiaoji), unseenOf(unseen, hongjiu)) || cmp(held.di(), unseenTian(unseen));
    });
    return leadPartner(how, histogram, yisi, seat);
}

// 叫鸡: only with a 地 family in hand.
int tacticManRedPartner(const PlanMarks& marks, const KindHistogram& histogram, const UnseenCounts& unseen,
                        Seat seat) {
    const Held held{histogram};
    // The held.di() test guarantees a 地 family, so the comparisons with the unseen 天 family below
    // never fire on an empty family.
    if (held(jiaoji) == 0 || held.di() == 0 || markOf(marks, jiaoji) >= 5 ||
        familyMark(marks, kRenFamilyMark) >= 5 || held.ren() > 4)
        return 0;
    const bool hongjiuUnseen = unseenOf(unseen, hongjiu) != 0;
    // The test on 一四 leads one card only; it has no all-held counterpart.
    if ((held.di() == unseenTian(unseen) && hongjiuUnseen) ||
        (held(yisi) > held(jiaoji) && unseenOf(unseen, hongjiu) == held(yisi)))
        return leadPartner(PartnerLead::OneCard, histogram, jiaoji, seat);
    // When the unseen 天 family is not a threat, its total is 0 and this less-than cannot hold.
    if (held.di() < unseenTian(unseen) && hongjiuUnseen)
        return leadPartner(PartnerLead::AllHeld, histogram, jiaoji, seat);
    return 0;
}

// 拐子: against the unseen 弯边, 胖八, 三五 and the higher families.
int tacticHarmonyBlackPartner(const PlanMarks& marks, const KindHistogram& histogram,
                              const UnseenCounts& unseen, Seat seat) {
    const Held held{histogram};
    // A 和 family of 2 or 3 cards blocks this tactic even when 叫鸡 is held, unlike the 一四 tactic.
    if (held(guaizi) == 0 || markOf(marks, guaizi) >= 5 || familyMark(marks, kHeFamilyMark) >= 5 ||
        held.he() == 2 || held.he() == 3 || held.he() > 4)
        return 0;
    const int wanbianUnseen = unseenOf(unseen, wanbian);
    // Any one of the eight holdings matching its threat is enough. For the 人 family, both the
    // unseen 天 and 地 family totals count as threats.
    const auto how = choosePartnerLead([&](auto cmp) {
        return cmp(held(pangba), wanbianUnseen) || cmp(held(sanwu), wanbianUnseen) ||
               cmp(held(erwu), wanbianUnseen) || cmp(held(erwu), unseenOf(unseen, pangba)) ||
               cmp(held(erwu), unseenOf(unseen, sanwu)) || cmp(held.di(), unseenTian(unseen)) ||
               cmp(held.ren(), unseenTian(unseen)) || cmp(held.ren(), unseenDi(unseen));
    });
    return leadPartner(how, histogram, guaizi, seat);
}

// 二五: against the unseen 弯边 and the unseen 天 family.
int tacticManBlackPartner(const PlanMarks& marks, const KindHistogram& histogram, const UnseenCounts& unseen,
                          Seat seat) {
    const Held held{histogram};
    // The guard uses the 人 family mark and the 人 family size, not the 和 ones the 拐子 tactic uses.
    if (held(erwu) == 0 || markOf(marks, erwu) >= 5 || familyMark(marks, kRenFamilyMark) >= 5 ||
        held.ren() > 4)
        return 0;
    const int wanbianUnseen = unseenOf(unseen, wanbian);
    const auto how = choosePartnerLead([&](auto cmp) {
        return cmp(held(pangba), wanbianUnseen) || cmp(held(sanwu), wanbianUnseen) ||
               cmp(held.di(), unseenTian(unseen));
    });
    return leadPartner(how, histogram, erwu, seat);
}

namespace {

// 胖八 or 三五 (`own`), leading only while it is not held more often than the other (`other`).
int earthPartner(const PlanMarks& marks, const KindHistogram& histogram, const UnseenCounts& unseen,
                 Seat seat, CardKind own, CardKind other) {
    const Held held{histogram};
    // The own kind is blocked only at mark 10, not from 5 as in the other partner tactics, and a 地
    // family of 4 or more cards blocks it.
    if (held(own) == 0 || markOf(marks, own) == 10 || familyMark(marks, kDiFamilyMark) >= 5 || held.di() >= 4)
        return 0;
    // If both are held equally often, both directions pass; tacticEarthPartner runs first, so 胖八
    // is then led.
    if (held(own) > held(other)) return 0;
    const int tianUnseen = unseenTian(unseen);
    // A 人 or 和 family counts only when it is longer than the 地 family, and it is compared against
    // the unseen 天 family total.
    auto familyTest = [&](auto cmp) {
        return (held.ren() > held.di() && cmp(held.ren(), tianUnseen)) ||
               (held.he() > held.di() && cmp(held.he(), tianUnseen));
    };
    PartnerLead how = PartnerLead::None;
    // The other kind is checked against the unseen 弯边 with the non-zero tests, and the families
    // with the plain ones. Any equality still takes precedence over any less-than.
    if (sameAs(held(other), unseenOf(unseen, wanbian)) || familyTest(plainSame))
        how = PartnerLead::OneCard;
    else if (fewerThan(held(other), unseenOf(unseen, wanbian)) || familyTest(plainFewer))
        how = PartnerLead::AllHeld;
    return leadPartner(how, histogram, own, seat);
}

}  // namespace

int tacticEarthPartner(const PlanMarks& marks, const KindHistogram& histogram, const UnseenCounts& unseen,
                       Seat seat) {
    // 胖八 leads, with 三五 as the kind it is compared against.
    return earthPartner(marks, histogram, unseen, seat, pangba, sanwu);
}

int tacticEarthPartnerMirror(const PlanMarks& marks, const KindHistogram& histogram,
                             const UnseenCounts& unseen, Seat seat) {
    // The same test with the roles swapped: 三五 leads, weighed against 胖八.
    return earthPartner(marks, histogram, unseen, seat, sanwu, pangba);
}

int tacticHarmonyFamily(const PlanMarks& marks, const KindHistogram& histogram, const UnseenCounts& unseen,
                        Seat seat) {
    const Held held{histogram};
    const int total = held.he();
    // Requires a small 和 family (1..4 cards), held at most one 和牌, two 一四 and two 拐子, with every
    // relevant mark below 5.
    if (total == 0 || total > 4 || familyMark(marks, kHeFamilyMark) >= 5 || markOf(marks, hepai) >= 5 ||
        markOf(marks, yisi) >= 5 || markOf(marks, guaizi) >= 5 || held(hepai) > 1 || held(yisi) > 2 ||
        held(guaizi) > 2)
        return 0;
    // Example: three held against an unseen 地 family of 4 leads the whole family. An unseen family
    // that is not a threat counts 0, and 0 can never reach a non-zero total.
    if (total <= unseenTian(unseen) || total <= unseenDi(unseen) || total <= unseenRen(unseen)) {
        leadFamily(histogram, seat, family::he);
        return 1;
    }
    return 0;
}

int tacticManFamily(const PlanMarks& marks, const KindHistogram& histogram, const UnseenCounts& unseen,
                    Seat seat) {
    const Held held{histogram};
    const int total = held.ren();
    // The same shape as the 和 family guard, using 人牌, 叫鸡 and 二五.
    if (total == 0 || total > 4 || familyMark(marks, kRenFamilyMark) >= 5 || markOf(marks, renpai) >= 5 ||
        markOf(marks, jiaoji) >= 5 || markOf(marks, erwu) >= 5 || held(renpai) > 1 || held(jiaoji) > 2 ||
        held(erwu) > 2)
        return 0;
    // With a 地 family in hand and a single 天牌 out, one 人牌 draws it.
    if (held.di() != 0 && unseenOf(unseen, tianpai) == 1) {
        services().executePlay(renpai, 1, seat);
        return 1;
    }
    // Only the unseen 天 family total is compared here. The 人 family has no 人 family above it, and
    // the 地 family is not checked.
    if (total <= unseenTian(unseen)) {
        leadFamily(histogram, seat, family::ren);
        return 1;
    }
    return 0;
}

int tacticEarthFamily(const PlanMarks& marks, const KindHistogram& histogram, const UnseenCounts& unseen,
                      Seat seat) {
    (void)unseen;
    const Held held{histogram};
    const int total = held.di();
    // 胖八 may be marked up to 7 here, while 地牌, 三五 and the family mark must stay below 5.
    if (total == 0 || total > 4 || familyMark(marks, kDiFamilyMark) >= 5 || markOf(marks, dipai) >= 5 ||
        markOf(marks, sanwu) >= 5 || markOf(marks, pangba) >= 8 || held(dipai) > 1 || held(pangba) > 2 ||
        held(sanwu) > 2)
        return 0;
    // Led when another family of the hand is at least two cards longer.
    if (held.ren() >= total + 2 || held.he() >= total + 2) {
        // For example, a 地 family of 2 is led whole when the hand's 人 or 和 family has 4 or more
        // cards.
        leadFamily(histogram, seat, family::di);
        return 1;
    }
    return 0;
}

}  // namespace rules
