#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "display/Image.h"
#include "events/EventDispatcher.h"
#include "q/QButton.h"
#include "q/QFramePacer.h"
#include "q/QScene.h"
#include "scenes/game/AnimatedBorder.h"
#include "scenes/game/BetHolder.h"
#include "scenes/game/BottomPart.h"
#include "scenes/game/Card.h"
#include "scenes/game/Cell.h"
#include "scenes/game/ControlsBar.h"
#include "scenes/game/FairMark.h"
#include "scenes/game/GameStateInfo.h"
#include "scenes/game/ShowdownPaid.h"
#include "scenes/game/StartGame.h"
#include "scenes/game/extras/TableChat.h"
#include "scenes/game/extras/TableSideFeatures.h"
#include "time/TimerService.h"

namespace zem {
class SoundChannel;
}
struct SfsIngameStart;
struct SfsIngamePlayerStart;
struct SfsIngameNextTurn;
struct SfsIngameDisplayGUI;
struct SfsIngameAction;
struct SfsIngameEndRound;
struct SfsIngameEnd;
struct SfsIngameNewPlayer;
struct SfsIngameSwitchSpect;
struct SfsIngameExitUser;
struct SfsLobbyJoinGame;
struct SfsTableTimeBank;

// The poker table: ten seats, the board, the pot, the dealer button, the turn timer, the
// countdown badge and the action bar, driven by the hand events and the player's taps.
class Game : public QScene {
public:
    Game();
    ~Game() override;

    // The scene factory entry "Game".
    static void registerScene();

    void onCreate() override;
    void onResize() override;
    void onClick(const Target& target) override;
    // A touch beginning on a gift slot.
    void onDown(const Target& target) override;
    void onSetText() override;
    void onDispose() override;

    // Subscribes the table to the application events it handles.
    void createEvents();
    void onGameState(SeatChange change, const GameStateInfo& info);
    void showMoney();
    void generateCards(const std::vector<std::string>& codes);
    // One drawn frame of the table.
    void render();
    using zem::Container::render;
    void enableBtnShop(bool flag = true);
    void checkFreePosition(bool flag);
    // Seats everybody of a join reply (the join-table flow).
    void joinTable(const SfsLobbyJoinGame& join);

    // Hand events.
    void onInGameStart(const SfsIngameStart& m);
    void onCancelGame();
    void onInGamePlayerStart(const SfsIngamePlayerStart& m);
    void onInGameNextTurn(const SfsIngameNextTurn& m);
    void onInGameGui(const SfsIngameDisplayGUI& m);
    void onInGameAction(const SfsIngameAction& m);
    void onInGameEndRound(const SfsIngameEndRound& m);
    void onInGameEnd(const SfsIngameEnd& m);
    // Seat events.
    void onNewPlayer(const SfsIngameNewPlayer& m);
    void onSwitchSpect(const SfsIngameSwitchSpect& m);
    void onExitUser(const SfsIngameExitUser& m);
    // Table controls a game server may offer (GameControls.cpp).
    void onTimeBank(const SfsTableTimeBank& m);
    // A key of desktop play: F, C, R, A, and the arrows for the slider.
    bool onKey(int32_t keyCode);
    void onWheel(float dy);

    // The seat of a server seat number 1-10, or nullptr (logged) for another number.
    Cell::Ptr seat(int32_t number) const;
    // Whether the table scene is still live.
    bool live() const { return !disposed_; }

    std::shared_ptr<zem::Image> bk, imgTable;
    std::shared_ptr<zem::Container> bkTable;
    std::vector<Cell::Ptr> cells;
    std::array<Card::Ptr, 5> cards;
    BetHolder::Ptr betHolder;
    std::vector<BetHolder::Ptr> bets, winPots;
    std::vector<std::shared_ptr<zem::Image>> card_anim;
    std::shared_ptr<zem::Image> dealer;
    AnimatedBorder::Ptr animatedBorder;
    StartGame::Ptr startGame;
    // The fair-deal check of the hand just ended.
    FairMark::Ptr fairMark;
    BottomPart::Ptr bottomPart;
    // The chat of this table: the strip in the action bar and the chat popup.
    std::unique_ptr<TableChat> chat;
    QButton::Ptr btnBack, btnInvite, btnFreeBonus;
    zem::Image::Ptr btnBug;
    // Gifts, profiles, experience, premium notices, achievements, invite, free bonus, bug report.
    std::unique_ptr<TableSideFeatures> side;
    // The time bank row above the action bar.
    ControlsBar::Ptr controlsBar;
    // The bankroll a hand brings waits here for the hand's pots to be paid.
    ShowdownPaid showdownPaid;
    // The server's time for each card dealt (the first turn comes one card's time after the last).
    static constexpr int64_t kDealCardMs = 240;
    // From the start of a showdown wave until its chips have landed at the winners.
    static constexpr int64_t kChipsLandMs = 600;
    std::vector<std::shared_ptr<zem::Image>> gifts;

    int32_t TOKEN = 0;
    double currentPot = 0;
    int32_t cardsNum = 0;
    std::shared_ptr<zem::SoundChannel> sndAnimCards;
    // The top bar's shop button is tappable, the chat button shown.
    bool shopEnabled = false;
    bool chatShown = false;
    // The back button stands at 90 degrees: it stands the local player up.
    bool standUpMode() const;
    // Space the top bar takes at the top of the screen.
    float topBarHeight = 0;

private:
    void build();
    void buildSide();
    std::unique_ptr<TableHooks> sideHooks();
    // Whether the top bar on screen is this table's, and its layout with the room it takes.
    bool ownsTopBar() const;
    void layoutTopBar();
    // The part of the table container that must stay clear of the bars, in its own units.
    zem::Rect seatsArea() const;
    // Scales and places the table in the screen's room between the top and the action bar.
    void placeTable(float stageWidth, float stageHeight, float top, float barTop);
    void setBackMode(bool standUp);
    void clearTable();
    void clearRobots();
    void showBigPot();
    void animateWave(size_t index, const SfsIngameEnd& m);
    void dealCard(size_t k, const Cell::Ptr& cell, int cardIndex, bool last, bool local);
    void stateJoin(const GameStateInfo& info);
    void stateUp(const GameStateInfo& info);
    void stateAction(const GameStateInfo& info);
    void stateTurn(const GameStateInfo& info);
    // The own turn shows when the own cards have landed: fn runs then (at once when none fly).
    void whenOwnCardsLand(std::function<void(Game&)> fn);
    // The own turn begins: nothing may cover the action bar.
    void clearActionBar();
    // An action was shown: the own turn, if it was one, is over (answered or run out).
    void ownTurnOver(const SfsIngameAction& m);
    void ownCardsLanded();
    void tapAction(const std::shared_ptr<zem::DisplayObject>& button);
    void tapFreeSeat(const Cell::Ptr& cell);
    void showStack(int32_t number);
    // Sends the request a pre-selection stands for on the own turn; false when none fits.
    bool resolveAuto();
    bool localActive() const;
    bool localSeated() const;
    static double orZeroAmount(double v);
    float tableCentreX() const;
    float potY() const;
    // A move of the table's own (a dealt card, a bet to the pot, a win chip to its seat) that
    // lands even when a window resize clears the running tweens: its end values and completion
    // are applied then.
    void flight(const std::shared_ptr<zem::DisplayObject>& target, double seconds, QTweenOptions options);
    void landFlights();
    // Runs fn after ms of real time while the table lives; cancelled when it goes.
    void later(int64_t ms, std::function<void(Game&)> fn);
    void buildControls();
    void layoutControls(float stageWidth, float footY);
    void refreshControls();
    // Counts a running reserve down on its seat once a second while the turn is the seat's.
    void tickTimeBank(int32_t number, int32_t left, int run);
    int timeBankRun_ = 0;

    struct Flight {
        std::shared_ptr<QTween> tween;
        std::shared_ptr<bool> landed;
    };
    std::vector<Flight> flights_;
    zem::SubscriptionBag events_;
    std::vector<zem::TimerHandle> later_;
    // The own cards are in the air; what the own turn shows waits for them.
    bool ownCardsFlying_ = false;
    // The token of the own turn on screen (-1: none), and the own turns in a row that ran out.
    int32_t ownTurnToken_ = -1;
    int32_t missedTurns_ = 0;
    std::vector<std::function<void(Game&)>> ownCardsWait_;
    QFramePacer framePacer_;
    zem::TimerHandle sliderAlign_;
    bool disposed_ = false;
};
