// The computer beat: thinking pause, can-beat test, plan, choice of the answer, play, narration.
//
// The choice works on kind counts only. It takes the trick with the top card when the seat has a
// winning plan or when only the top card beats; otherwise it prefers a kind held in exactly as
// many cards as were led, then the kind held in the fewest cards, and the plan marks decide
// when a head may be spent on the trick.
#include "rules/computer_beat.h"

#include <array>
#include <optional>

#include "platform/pause.h"
#include "rules/beating.h"
#include "rules/game_services.h"
#include "rules/plan_marks.h"
#include "state/global_state.h"

namespace rules {

namespace {

using namespace kind;

// Family numbers of the answering families and their histogram totals.
constexpr int kTianFamily = 1, kDiFamily = 2, kRenFamily = 3;
int familyOfTotal(int totalEntry) {
    return totalEntry == kTianFamilyEntry ? kTianFamily
                                          : (totalEntry == kDiFamilyEntry ? kDiFamily : kRenFamily);
}

bool isLowKind(CardKind k) { return k == changer || k == meizi || k == zhongsan; }
bool isHead(CardKind k) { return k == hepai || k == renpai || k == dipai || k == tianpai; }

bool ledIsAnyOf(PlayType t, std::initializer_list<PlayType> types) {
    for (PlayType x : types)
        if (x == t) return true;
    return false;
}

// A short list of candidate kinds (or family totals), kept on the stack: at most seven kinds
// beat a single kind.
template <class T>
class Candidates {
  public:
    void push_back(T v) {
        if (size_ < items_.size()) items_[size_++] = v;
    }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    T front() const { return items_[0]; }
    T operator[](std::size_t i) const { return items_[i]; }
    const T* begin() const { return items_.data(); }
    const T* end() const { return items_.data() + size_; }

  private:
    std::array<T, 7> items_{};
    std::size_t size_ = 0;
};
using KindList = Candidates<CardKind>;

// One call's view of the hand and the marks.
struct BeatView {
    const KindHistogram& hist;
    const PlanMarks& marks;
    int n;

    int held(CardKind k) const { return countOf(hist, k); }
    int total(int entry) const { return hist[static_cast<std::size_t>(entry)]; }
    int own(CardKind k) const { return marks[static_cast<std::size_t>(k) + 1]; }
    int mark(int entry) const { return marks[static_cast<std::size_t>(entry)]; }
    // The family mark of a head.
    int familyMark(CardKind head) const {
        return marks[static_cast<std::size_t>(kHeFamilyMark + (head - hepai) / 3)];
    }
    bool exactly(CardKind k) const { return held(k) == n; }

    // The first entry, replaced only by one held in strictly fewer cards.
    CardKind fewest(const KindList& list) const {
        CardKind f = list.front();
        for (CardKind k : list)
            if (held(k) < held(f)) f = k;
        return f;
    }
    template <class Pred>
    std::optional<CardKind> firstWhere(const KindList& list, Pred pred) const {
        for (CardKind k : list)
            if (pred(k)) return k;
        return std::nullopt;
    }
};

void chooseSingle(CardKind k) { lanvorn::globals().chosenKinds[1] = k; }

// The candidate kinds of a single-kind lead, in the order they are tried.
KindList singleCandidates(PlayType t, const BeatView& v) {
    KindList list;
    for (CardKind k : singleBeaters(t)) {
        if (v.held(k) >= v.n) list.push_back(k);
    }
    return list;
}

CardKind chooseOverLowCivil(const KindList& list, const BeatView& v) {
    const CardKind a = list[0];
    if (list.size() == 2) {
        const CardKind b = list[1];
        if (isLowKind(a) && isLowKind(b)) return v.held(b) < v.held(a) ? b : a;
        if (isLowKind(a)) {
            if (v.held(a) <= v.held(b)) return a;
            return (v.own(b) == 10 || v.familyMark(b) == 10) ? a : b;
        }
        return (v.held(a) <= v.held(b) && v.familyMark(a) <= v.familyMark(b)) ? a : b;
    }
    if (auto k = v.firstWhere(list, [&](CardKind c) { return isLowKind(c) && v.exactly(c); })) return *k;
    if (auto k =
            v.firstWhere(list, [&](CardKind c) { return isHead(c) && v.exactly(c) && v.familyMark(c) < 5; }))
        return *k;
    const CardKind f = v.fewest(list);
    if (isLowKind(f)) return f;
    if (v.held(tianpai) >= v.n) return tianpai;
    return f;
}

CardKind chooseOverMidCivil(const KindList& list, const BeatView& v) {
    if (auto k = v.firstWhere(list, [&](CardKind c) { return v.exactly(c) && v.familyMark(c) < 5; }))
        return *k;
    const CardKind f = v.fewest(list);
    if (v.familyMark(f) < 5) return f;
    if (v.held(tianpai) >= v.n) return tianpai;
    return f;
}

CardKind chooseOverHepai(const KindList& list, const BeatView& v) {
    const CardKind a = list[0];
    if (a == renpai && v.exactly(renpai) && v.total(kRenFamilyEntry) < 5 && v.mark(kRenFamilyMark) < 8)
        return renpai;
    if (a == dipai && v.exactly(dipai) && v.total(kDiFamilyEntry) < 5 && v.mark(kDiFamilyMark) < 8)
        return dipai;
    const CardKind f = v.fewest(list);
    if (v.familyMark(f) < 5) return f;
    if (v.held(tianpai) >= v.n) return tianpai;
    return a;
}

CardKind chooseOverGuaizi(const KindList& list, const BeatView& v) {
    const CardKind a = list[0];
    if (a == erwu && v.mark(kRenFamilyMark) < 5 && v.exactly(erwu)) return erwu;
    if ((a == pangba || a == sanwu) && v.mark(kDiFamilyMark) < 5 && v.exactly(a)) return a;
    if (v.firstWhere(list, [](CardKind c) { return c == wanbian; })) return wanbian;
    const CardKind f = v.fewest(list);
    if (f == erwu && v.mark(kRenFamilyMark) != 10) return f;
    if ((f == pangba || f == sanwu) && v.mark(kDiFamilyMark) != 10) return f;
    if (auto k = v.firstWhere(list, [&](CardKind c) { return v.exactly(c); })) return *k;
    return a;
}

CardKind chooseOverErwu(const KindList& list, const BeatView& v) {
    const CardKind a = list[0];
    if ((a == pangba || a == sanwu) && v.exactly(a) && v.mark(kDiFamilyMark) != 10) return a;
    if (v.firstWhere(list, [](CardKind c) { return c == wanbian; })) return wanbian;
    return v.held(sanwu) < v.held(pangba) ? sanwu : pangba;
}

// The answering family (a histogram total entry) to a family lead of type t.
std::optional<int> chooseFamily(PlayType t, const BeatView& v) {
    Candidates<int> list;
    for (int entry : familyBeaters(t)) {
        if (v.total(entry) >= v.n) list.push_back(entry);
    }
    if (list.empty()) return std::nullopt;
    if (list.size() == 1) return list[0];
    if (t == play::heWu) {
        const int a = list[0], b = list[1];
        if (a == kRenFamilyEntry && v.mark(kRenFamilyMark) < 8 && v.total(kRenFamilyEntry) == v.n)
            return kRenFamilyEntry;
        if ((a == kDiFamilyEntry || b == kDiFamilyEntry) && v.mark(kDiFamilyMark) < 8 &&
            v.total(kDiFamilyEntry) == v.n)
            return kDiFamilyEntry;
        if (list.size() == 3 || b == kTianFamilyEntry) return kTianFamilyEntry;
        return v.total(kDiFamilyEntry) < v.total(kRenFamilyEntry) ? kDiFamilyEntry : kRenFamilyEntry;
    }
    // 人七, answered by the 地 or the 天 family: keep a 地 lead that nothing can beat.
    const bool keepDi =
        v.mark(kDiFamilyMark) == 10 || v.own(dipai) == 10 || v.own(pangba) == 10 || v.own(sanwu) == 10;
    return keepDi ? kTianFamilyEntry : kDiFamilyEntry;
}

}  // namespace

int buildFamilyAnswer(int family, const KindHistogram& histogram, int n) {
    auto& g = lanvorn::globals();
    g.chosenCounts.fill(0);
    const CardKind head = family == kTianFamily ? tianpai : (family == kDiFamily ? dipai : renpai);
    for (std::size_t i = 1; i <= 3; ++i)
        g.chosenKinds[i] = static_cast<CardKind>(head + static_cast<CardKind>(i - 1));
    const int h = countOf(histogram, head), pa = countOf(histogram, head + 1),
              pb = countOf(histogram, head + 2);

    // counts[0] heads, counts[1] partner a, counts[2] partner b.
    std::array<int, 3> counts{};
    if (pa == 0 || pb == 0) {
        const std::size_t p = pb == 0 ? 1 : 2;
        const int held = pb == 0 ? pa : pb;
        if (h + held <= n) {
            counts[0] = h;
            counts[p] = held;
        } else if (1 + held >= n) {
            counts[0] = 1;
            counts[p] = n - 1;
        } else {
            counts[0] = n - held;
            counts[p] = held;
        }
    } else {
        // S: the partner held in fewer cards (partner b on a tie); L the other.
        const std::size_t sp = pa < pb ? 1 : 2;
        const std::size_t lp = sp == 1 ? 2 : 1;
        const int s = sp == 1 ? pa : pb, l = sp == 1 ? pb : pa;
        if (1 + s >= n) {
            counts[0] = 1;
            counts[sp] = n - 1;
        } else if (h > l) {
            if (1 + s + l >= n) {
                counts[0] = 1;
                counts[sp] = s;
                counts[lp] = n - 1 - s;
            } else {
                counts[0] = n - s - l;
                counts[sp] = s;
                counts[lp] = l;
            }
        } else if (h + s < n) {
            counts[0] = h;
            counts[sp] = s;
            counts[lp] = n - h - s;
        } else {
            counts[0] = n - s;
            counts[sp] = s;
        }
    }
    for (std::size_t i = 1; i <= 3; ++i) g.chosenCounts[i] = static_cast<std::int16_t>(counts[i - 1]);
    return 1;
}

int chooseBeatCards(std::span<const CardKind> handKinds, const PlanMarks& marks,
                    std::span<const CardKind> tableKinds) {
    // The set's type is the value the beat has just stored in lastPlayType.
    return chooseBeatCards(buildKindHistogram(handKinds), marks, classifyPlay(tableKinds),
                           static_cast<int>(tableKinds.size()));
}

int chooseBeatCards(const KindHistogram& hist, const PlanMarks& marks, PlayType t, int n) {
    auto& g = lanvorn::globals();
    g.chosenKinds.fill(-1);
    g.chosenCounts.fill(0);
    const BeatView v{hist, marks, n};
    const bool winning = g.hasWinningPlan == 1;

    // The top cards: at once with a winning plan, and always where only the top card beats.
    if (v.held(tianpai) >= n && (t == dipai || (winning && ((t >= maomao && t <= hepai) || t == renpai)))) {
        chooseSingle(tianpai);
        return 1;
    }
    if (v.held(hongjiu) >= n && (t == jiaoji || (winning && t == yisi))) {
        chooseSingle(hongjiu);
        return 1;
    }
    if (v.held(wanbian) >= n &&
        (ledIsAnyOf(t, {pangba, sanwu}) || (winning && ledIsAnyOf(t, {guaizi, erwu})))) {
        chooseSingle(wanbian);
        return 1;
    }
    if (v.total(kTianFamilyEntry) >= n &&
        (t == play::diBa || (winning && ledIsAnyOf(t, {play::heWu, play::renQi}))))
        return buildFamilyAnswer(kTianFamily, hist, n);

    if (t == play::heWu || t == play::renQi) {
        const auto family = chooseFamily(t, v);
        if (!family) return 0;
        return buildFamilyAnswer(familyOfTotal(*family), hist, n);
    }

    if (!ledIsAnyOf(
            t, {maomao, futou, hongshi, gaogao, changer, meizi, zhongsan, hepai, renpai, yisi, guaizi, erwu}))
        return 0;
    const KindList list = singleCandidates(t, v);
    if (list.empty()) return 0;
    if (list.size() == 1) {
        chooseSingle(list[0]);
        return 1;
    }
    CardKind answer = list[0];
    switch (t) {
        case maomao:
        case futou:
        case hongshi:
        case gaogao:
            answer = chooseOverLowCivil(list, v);
            break;
        case changer:
        case meizi:
        case zhongsan:
            answer = chooseOverMidCivil(list, v);
            break;
        case hepai:
            answer = chooseOverHepai(list, v);
            break;
        case renpai:
            answer = (v.mark(kDiFamilyMark) <= 5 && v.total(kDiFamilyEntry) < 5 && v.exactly(dipai))
                         ? dipai
                         : tianpai;
            break;
        case yisi:
            answer = (v.mark(kRenFamilyMark) < 5 && v.exactly(jiaoji)) ? jiaoji : hongjiu;
            break;
        case guaizi:
            answer = chooseOverGuaizi(list, v);
            break;
        case erwu:
            answer = chooseOverErwu(list, v);
            break;
        default:
            break;
    }
    chooseSingle(answer);
    return 1;
}

int playComputerBeat(std::span<const CardKind> handKinds, PlanMarks& marks,
                     std::span<const CardKind> tableKinds, Seat seat) {
    auto& g = lanvorn::globals();
    // Think first, so that a seat that passes takes as long as one that beats.
    platform::pause(g.thinkDelay);
    // The hand is counted and the set classified once for the test, the plan and the choice.
    const PlayType led = classifyPlay(tableKinds);
    g.lastPlayType = led;
    const int n = static_cast<int>(tableKinds.size());
    if (isUnbeatable(led) || handKinds.size() < tableKinds.size()) return 0;
    const KindHistogram hist = buildKindHistogram(handKinds);
    if (!canBeat(hist, handKinds.size(), led, tableKinds.size())) return 0;
    g.computerBusy = 1;

    const LeadPlan plan = planLead(hist, handKinds.size(), marks, seat);
    g.hasWinningPlan = isWinningPlan(plan) ? 1 : 0;
    chooseBeatCards(hist, marks, led, n);

    // Playing takes cards out of the hand: the spans are not read from here on.
    const auto kinds = g.chosenKinds;
    const auto counts = g.chosenCounts;
    if (led == play::heWu || led == play::renQi || led == play::diBa) {
        // Head first, then the partners; a kind with no cards is skipped.
        for (std::size_t i = 1; i <= 3; ++i) {
            if (counts[i] != 0) services().executePlay(kinds[i], counts[i], seat);
        }
    } else {
        services().executePlay(kinds[1], n, seat);
    }

    if (seat == seat::north) services().showStatusText(pane::narration, describePlay(g.northTableKinds()));
    if (seat == seat::west) services().showStatusText(pane::narration, describePlay(g.westTableKinds()));
    g.computerBusy = 0;
    return 1;
}

}  // namespace rules
