// The program's whole long-lived state: one plain struct, grouped as the game groups its
// globals, with the game's own names. It holds no Qt type so the rule engine can use it.
// Everything starts at zero or empty; start-up and the login fill in the rest.
// Tests start from a clean slate with resetGlobals().
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "state/game_types.h"

namespace lanvorn {

// Two parallel arrays, card controls and kinds (0-based storage; entry i of the game's
// 1-based pile is element i-1).
struct CardPile {
    std::vector<CardUnitRef> units;
    std::vector<CardKind> kinds;

    std::size_t size() const { return kinds.size(); }
    bool empty() const { return kinds.empty(); }
    void clear() {
        units.clear();
        kinds.clear();
    }
};

using Picture = std::string;  // an image file's bytes as held in memory
using ScoreTable = Array1<Array1<std::string, 6>, 3>;

struct GlobalState {
    // --- Seat and turn ---
    Seat bankerSeat = 0;  // the banker; while dealing also the seat that receives the next card
    std::int32_t roundFirstBanker = 0;
    Seat leaderSeat = 0;
    Seat lastWinnerSeat = 0;
    Flag computerBusy = 0;
    Flag dealFinished = 0;
    Flag humanCanBeat = 0;

    // --- Game sequence ---
    std::int32_t currentRound = 0;  // 0 no game, 1 天牌圈, 2 地牌圈, 3 人牌圈, 4 和牌圈
    std::string roundName;
    std::int32_t gamesPlayed = 0;
    std::int32_t roundGameNumber = 0;
    Flag handNotCounted = 0;
    Flag learningMode = 0;
    std::int16_t learningModeEntries = 0;
    Flag guestPointsExhausted = 0;
    Flag bankCallGuard = 0;

    // --- Card piles and dealing ---
    Array1<std::int32_t, kPileCount> pileFlags;  // 1 while the pile owns card controls
    Array1<CardPile, kPileCount> piles;
    std::int16_t eastDealtCount = 0;
    std::int16_t northDealtCount = 0;
    std::int16_t westDealtCount = 0;
    CardUnitRef dealtCard = nullptr;  // the card being dealt
    CardKind dealtCardKind = 0;
    std::uint32_t handNumber = 0;  // advanced by every table reset: a new number is a new hand
    std::int16_t northTableCount = 0;
    std::int16_t westTableCount = 0;
    std::int16_t trickCardCount = 0;
    std::int16_t wonPileCount = 0;
    KindHistogram eastHistogram;
    KindHistogram northHistogram;
    KindHistogram westHistogram;

    CardPile& pile(int id) { return piles[static_cast<std::size_t>(id)]; }
    const CardPile& pile(int id) const { return piles[static_cast<std::size_t>(id)]; }
    std::vector<CardKind>& eastHandKinds() { return pile(eastHand).kinds; }
    std::vector<CardKind>& northHandKinds() { return pile(northHand).kinds; }
    std::vector<CardKind>& westHandKinds() { return pile(westHand).kinds; }
    std::vector<CardKind>& eastWonKinds() { return pile(eastWon).kinds; }
    std::vector<CardKind>& northWonKinds() { return pile(northWon).kinds; }
    std::vector<CardKind>& westWonKinds() { return pile(westWon).kinds; }
    std::vector<CardKind>& eastTableKinds() { return pile(eastTable).kinds; }
    std::vector<CardKind>& northTableKinds() { return pile(northTable).kinds; }
    std::vector<CardKind>& westTableKinds() { return pile(westTable).kinds; }
    std::vector<CardKind>& beatenKinds() { return pile(beatenPile).kinds; }
    std::vector<CardKind>& deckKinds() { return pile(deck).kinds; }
    std::vector<CardUnitRef>& eastHandUnits() { return pile(eastHand).units; }
    std::vector<CardUnitRef>& northHandUnits() { return pile(northHand).units; }
    std::vector<CardUnitRef>& westHandUnits() { return pile(westHand).units; }
    std::vector<CardUnitRef>& eastWonUnits() { return pile(eastWon).units; }
    std::vector<CardUnitRef>& northWonUnits() { return pile(northWon).units; }
    std::vector<CardUnitRef>& westWonUnits() { return pile(westWon).units; }
    std::vector<CardUnitRef>& eastTableUnits() { return pile(eastTable).units; }
    std::vector<CardUnitRef>& northTableUnits() { return pile(northTable).units; }
    std::vector<CardUnitRef>& westTableUnits() { return pile(westTable).units; }
    std::vector<CardUnitRef>& beatenUnits() { return pile(beatenPile).units; }
    std::vector<CardUnitRef>& deckUnits() { return pile(deck).units; }
    // A seat's hand, won pile and table pile (seat 4, the hint, is east).
    static int handPileOf(Seat seat) { return seat == 4 ? eastHand : eastHand + seat - 1; }
    static int wonPileOf(Seat seat) { return seat == 4 ? eastWon : eastWon + seat - 1; }
    static int tablePileOf(Seat seat) { return seat == 4 ? eastTable : eastTable + seat - 1; }

    // --- Computer play ---
    Array1<std::int16_t, 3> chosenKinds;
    Array1<std::int16_t, 3> chosenCounts;
    std::int16_t rated10SingleCards = 0;
    std::int16_t rated10Cards = 0;
    std::int16_t rated9UpCards = 0;
    std::int16_t rated8UpCards = 0;
    Flag hasWinningPlan = 0;
    std::int16_t lastPlayType = 0;
    Flag playOnForFan = 0;
    std::int16_t randomTacticAttempts = 0;
    std::int16_t lastRandomTactic = 0;
    PlanMarks northPlanMarks;
    PlanMarks westPlanMarks;
    PlanMarks hintPlanMarks;
    std::int16_t lastHandFan = 0;
    std::int32_t lastHandPoints = 0;  // 32-bit, saturating, like the seats' points

    // --- Timing (set at start-up; tests may set them to 0) ---
    std::int16_t dealInterval = 0;    // ms, deal timer
    std::int32_t cardMoveDelay = 0;   // ms per card moved
    std::int32_t thinkDelay = 0;      // ms before a computer beat
    std::int32_t beatenViewTime = 0;  // ms the beaten cards stay shown
    std::int16_t wonCardsToWin = 0;   // won cards needed to win a hand

    // --- Rule options (loaded at login) ---
    Flag ruleBankRotates = 0;
    Flag ruleCallBankEachGame = 0;
    Flag ruleWinnerKeepsBank = 0;
    Flag ruleGiveUpWithoutMainCard = 0;
    Flag ruleGiveUpFewCards = 0;
    Flag ruleMainCardFan = 0;
    Flag ruleBankerFan = 0;
    Flag ruleFanCapThree = 0;
    Flag ruleNoFanCap = 0;
    std::int32_t ruleBasePoints = 0;

    // --- Account ---
    Flag loggedIn = 0;
    std::string playerName;
    std::string playerPassword;  // the stored password field: an Argon2id string, empty for none
    std::string recordPath;
    std::string userIniPath;
    std::string eastName;
    std::string northName;
    std::string westName;
    // The name a seat goes by: north's, west's, east's for any other seat (the hint is east).
    const std::string& seatName(Seat who) const {
        return who == seat::north ? northName : who == seat::west ? westName : eastName;
    }
    Array1<std::int32_t, 3> seatPoints;  // 32-bit; every sum saturates
    Array1<std::int16_t, 3> seatWins;
    ScoreTable scoreTable;
    std::string recordName;
    std::string recordPassword;
    std::int32_t recordEastPoints = 0;
    std::int32_t recordNorthPoints = 0;
    std::int32_t recordWestPoints = 0;
    Flag recordFileExists = 0;
    std::int16_t wrongPasswordCount = 0;
    Flag playerNameListed = 0;
    std::int32_t listedPlayerCount = 0;
    std::int16_t nameSlotCursor = 0;
    std::int32_t selectedPlayerIndex = 0;
    Flag loginBannerHidden = 0;
    Flag reloginRequested = 0;
    Flag buyOfferShown = 0;
    Flag clearPointsOnBuy = 0;

    // --- Files, pictures, appearance and sound ---
    std::string gameIniPath;
    std::string wavDir;
    std::string backDir;
    std::string musicDir;
    std::string imageDir;
    std::vector<Picture> verticalCardImages;
    std::vector<Picture> horizontalCardImages;
    std::vector<Picture> portraitImages;
    std::int32_t backgroundScheme = 0;
    Colour defaultBackColour = 0;
    Colour scheme2StatusColour = 0;
    Colour scheme3StatusColour = 0;
    Colour scheme4FallbackColour = 0;
    Colour scheme5FallbackColour = 0;
    std::int32_t cardBackId = 0;
    Flag animatedDealing = 0;
    Flag backgroundMusicOn = 0;
    Flag musicWhileDealingOnly = 0;
    std::int32_t playlistCount = 0;
    std::int32_t musicScanIndex = 0;
    std::vector<std::string> musicScanNames;
    Flag soundEffectsOn = 0;
    Array1<std::int32_t, 9> soundEffectFlags;
    Flag mainWindowMoved = 0;
    Flag inTray = 0;
    std::int32_t eastPortrait = 0;
    std::int32_t northPortrait = 0;
    std::int32_t westPortrait = 0;
    std::int32_t profilePanelSeat = 0;
    Flag portraitThumbnailsBuilt = 0;

    // --- Answers of the prompts ---
    Flag exitConfirmed = 0;
    Flag newGameConfirmed = 0;
    Flag reloginConfirmed = 0;

    // --- Working copies of the dialogs ---
    Flag pendingBankRotates = 0;
    Flag pendingCallBankEachGame = 0;
    Flag pendingWinnerKeepsBank = 0;
    Flag pendingGiveUpWithoutMainCard = 0;
    Flag pendingGiveUpFewCards = 0;
    Flag pendingMainCardFan = 0;
    Flag pendingBankerFan = 0;
    Flag pendingFanCapThree = 0;
    Flag pendingNoFanCap = 0;
    std::int32_t pendingBasePoints = 0;
    std::int32_t pendingBackgroundScheme = 0;
    std::int32_t pendingCardBackId = 0;
    Flag pendingAnimatedDealing = 0;
    std::string pendingMainPicture;
    std::string pendingClothPicture;
    std::string pendingLoginPicture;
    std::string pendingScoreBoardPicture;
    Colour pendingStatusColour = 0;
    Colour pendingMenuBackColour = 0;
    Colour pendingMenuGradientStart = 0;
    Colour pendingMenuGradientEnd = 0;
    Colour pendingPlainMainColour = 0;
    Colour pendingPlainClothColour = 0;
    std::int32_t pictureListCount = 0;
    std::string pictureFileFound;
    std::string pictureNameListed;
    std::int32_t soundHintState = 0;
    std::int32_t soundDialogListIndex = 0;
    std::string soundDialogMusicEntry;
    std::int32_t musicSlotIndex = 0;
};

// The one instance of the program's state.
GlobalState& globals();
// Puts every global back to its start value (program start, and each test).
void resetGlobals();

// Points arithmetic: 32-bit, saturating instead of wrapping.
std::int32_t saturatePoints(std::int64_t value);
std::int32_t addPoints(std::int32_t a, std::int64_t b);

}  // namespace lanvorn
