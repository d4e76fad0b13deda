/*
 * Builds the poker table's display tree, lays it out for the stage size, connects application
 * events to the table's handlers and turns taps, keys and wheel moves into actions. The scene's
 * objects are made in onCreate, and the layout, event and input code relies on them being there.
 * Positions inside the table container are in unscaled table units; placeTable then scales the
 * whole container. Delayed work holds the table weakly and tests live() and the seat list first,
 * because onDispose sets the flag and empties that list. Moves started through flight are
 * remembered, so a window resize can finish them at once.
 */
#include "scenes/Game.h"

#include <algorithm>
#include <cstdio>

#include "Screens.h"
#include "Core.h"
#include "Settings.h"
#include "display/Application.h"
#include "display/DisplayEvents.h"
#include "display/KeyboardEvent.h"
#include "display/Stage.h"
#include "q/QEvents.h"
#include "q/QServices.h"
#include "q/utils/QGenerator.h"
#include "q/utils/QbringTo.h"
#include "scenes/popups/Chat.h"
#include "scenes/game/TableKit.h"
#include "scenes/gui/TopBar.h"
#include "sfs/CEvent.h"
#include "sfs/records/SfsLobby.h"
#include "ui/MouseWheelEvent.h"

using namespace table;

namespace {
void logLine(const std::string& line) { Q::log("[table] " + line); }

// The table's design size in the units of the 2048-wide art.
constexpr double kTableW = 2048, kTableH = 1400;
}  // namespace

void Game::registerScene() {
    Q::registerScene("Game", [](const std::any&) { return std::make_shared<Game>(); });
}

// The local player starts at a new table unseated. Settings::me may be null here, so it is tested
// first.
Game::Game() : QScene("Game") {
    Settings::IS_PROCESSING = false;
    if (Settings::me) Settings::me->sit = false;
}

Game::~Game() = default;

// build() must come before the rest: the chat is given the strip inside bottomPart, and the later
// lines reach through bottomPart and side.
void Game::onCreate() {
    Settings::ROOM_ID.clear();
    Settings::reoppenedChat = false;
    Settings::idChat.clear();
    Settings::CHAT_INPUT.clear();
    build();
    chat = std::make_unique<TableChat>(bottomPart->chatStrip);
    chat->onTableCreated();
    enableBtnShop(false);
    bottomPart->disableAll();
    bottomPart->showNotification("", Q::text("NOTIF_NO_PLAYERS"));
    side->makePremium();
    Settings::GAME_STATE.clear();
}

// Runs once from onCreate, not from the constructor, because shared_from_this() needs an object
// already owned by a shared_ptr. Children go in from back to front: the floor first, the action
// bar and the back button near the end.
void Game::build() {
    bk = image("background-floor-general");
    bk->setTouchable(false);
    addChild(bk);
    screens().showTableTopBar(*this);

    bkTable = zem::Container::create();
    addChild(bkTable);
    imgTable = image("room-table");
    imgTable->setTouchable(false);
    imgTable->setPosition((u(kTableW) - imgTable->width()) / 2, u(10));
    bkTable->addChild(imgTable);

    // The board's five slots stand 142 units apart, so their left edges are at 660, 802, 944, 1086
    // and 1228. They start hidden.
    for (int i = 0; i < 5; ++i) {
        auto c = std::make_shared<Card>(i);
        c->iX = u(660 + 142 * i);
        c->iY = u(595);
        c->goHome();
        c->setVisible(false);
        c->isFront = true;
        c->setName("board" + std::to_string(i + 1));
        cards[i] = c;
        bkTable->addChild(c);
    }
    // Hangs 30 units under the lower edge of the board cards, so it needs cards[0] to exist
    // already.
    fairMark = std::make_shared<FairMark>();
    fairMark->setPosition(tableCentreX() - fairMark->width() / 2, u(595) + cards[0]->cardHeight() + u(30));
    bkTable->addChild(fairMark);
    startGame = std::make_shared<StartGame>();
    startGame->setName("startGame");
    startGame->setPosition(tableCentreX() - u(65), potY());
    bkTable->addChild(startGame);

    // The pot is laid out as a box 240 units wide: the label takes the right 80 percent (192
    // units, starting at 48), and moving the holder 120 left of the centre centres the box. It
    // starts transparent with a bet of 0.
    betHolder = std::make_shared<BetHolder>(2, "center", 1.f, 1, kCream);
    betHolder->label->setWidth(u(240) * 0.8f);
    betHolder->label->setX(u(240) * 0.2f);
    betHolder->setPosition(tableCentreX() - u(120), potY() - u(25));
    betHolder->setAlpha(0);
    betHolder->setBet(0);
    bkTable->addChild(betHolder);

    animatedBorder = std::make_shared<AnimatedBorder>();
    bkTable->addChild(animatedBorder);

    btnBack = std::make_shared<QButton>(0, tex("button-backward"));
    btnBack->setName("BACK");
    btnBack->alignPivot('c', 'c');
    btnBack->setUseHandCursor(true);

    // The table owns its seats, so they are handed a weak pointer; a strong one held by a seat
    // would keep the table alive for ever.
    std::weak_ptr<Game> self = std::static_pointer_cast<Game>(shared_from_this());
    // Each pass makes one seat with its two card backs, its bet and its win pot, so index n is the
    // same seat in cells, bets and winPots. The card backs of seat n are card_anim[2n] and [2n +
    // 1]: n = 3 is seat number 4, with entries 6 and 7.
    for (int n = 0; n < 10; ++n) {
        for (int k = 0; k < 2; ++k) {
            auto fc = image("card-back");
            fc->setName("dealing");
            fc->alignPivot('c', 'c');
            fc->setVisible(false);
            fc->setTouchable(false);
            card_anim.push_back(fc);
            bkTable->addChild(fc);
        }
        auto cell = std::make_shared<Cell>(n, self);
        cell->setName("seat" + std::to_string(n + 1));
        cell->setPosition(u(7.0 * Settings::playersXPositions[n]), u(3.0 * Settings::playersYPositions[n]));
        cells.push_back(cell);
        bkTable->addChild(cell);
        auto fb = std::make_shared<BetHolder>(2, "right", 1.f);
        // The bet is a child of the table container, not of the seat, so the seat's own offset is
        // added to reach the same spot.
        fb->setPosition(cell->x() + cell->betHolder->x(), cell->y() + cell->lineY());
        fb->setAlpha(0);
        bets.push_back(fb);
        bkTable->addChild(fb);
        auto wp = std::make_shared<BetHolder>(2, "right", 1.f, 1, 0xFFFFFF);
        // The win pot starts transparent at the main pot's position, the place its chips leave
        // from.
        wp->setPosition(betHolder->x(), betHolder->y());
        wp->setAlpha(0);
        winPots.push_back(wp);
        bkTable->addChild(wp);
    }
    gifts.assign(10, nullptr);

    dealer = image("icon-dealer");
    dealer->setVisible(false);
    dealer->setTouchable(false);
    bkTable->addChild(dealer);

    // The action bar and the back button are children of the scene, not of bkTable, so scaling the
    // table leaves them alone.
    bottomPart = BottomPart::create();
    bottomPart->keyHints = !Settings::isMobile();
    addChild(bottomPart);
    addChild(btnBack);
    setBackMode(false);

    buildSide();
    buildControls();
}

float Game::tableCentreX() const { return u(kTableW) / 2; }
// Measured in the table container's units, 38 percent of the way down the table image; imgTable
// must exist.
float Game::potY() const { return imgTable->y() + imgTable->height() * 0.38f; }

// The button's rotation is itself the stored mode. setBackMode sets 0 or 90 degrees, and testing
// against 45 keeps rounding in the angle from mattering.
bool Game::standUpMode() const { return btnBack && btnBack->rotation() > deg(45); }

void Game::setBackMode(bool standUp) { btnBack->setRotation(standUp ? deg(90) : 0); }

// The order matters: layoutTopBar sets topBarHeight and bottomPart->layout settles the bar's
// height, and both bound the room placeTable may use. The corner buttons and the controls are then
// placed from the same two edges.
void Game::onResize() {
    QScene::onResize();
    const float sw = static_cast<float>(Q::stageWidth), sh = static_cast<float>(Q::stageHeight);
    const bool mobile = Settings::isMobile();
    bk->setWidth(sw);
    bk->setHeight(sh);
    const float s = static_cast<float>(Q::scaleFactor);
    layoutTopBar();
    const float top = topBarHeight;
    bottomPart->layout(sw, sh, mobile);
    placeTable(sw, sh, top, sh - bottomPart->barHeight());
    const float big = mobile ? 1.5f : 1.f;
    btnBack->setScale(s * big);
    // This button's pivot is its centre, so half its scaled size is added to keep a 20 unit
    // margin; the centred pivot also lets it turn in place.
    btnBack->setPosition(u(20) * s + btnBack->buttonWidth() * s * big / 2,
                         top + u(20) * s + btnBack->buttonHeight() * s * big / 2);
    btnBug->setScale(s * big);
    btnBug->setPosition(sw - u(20) * s - btnBug->width() * s * big, top + u(20) * s);
    // Placed to the left of btnBug, so btnBug must have its position first.
    if (auto& h = side->btnHistory) {
        h->setScale(s * big);
        h->setPosition(btnBug->x() - u(20) * s - h->width() * s * big, btnBug->y());
    }
    const float footY = sh - bottomPart->barHeight() - u(20) * s;
    layoutControls(sw, footY);
    if (btnInvite) {
        btnInvite->setScale(s);
        btnInvite->setPosition(u(20) * s, footY - btnInvite->buttonHeight() * s);
    }
    if (btnFreeBonus) {
        btnFreeBonus->setScale(s);
        // Left of the bet slider's column (the thumb and its amount), which rises from the bar.
        const float right = std::min(sw - u(20) * s, bottomPart->sliderColumnLeft() - u(20) * s);
        btnFreeBonus->setPosition(right - btnFreeBonus->buttonWidth() * s, footY - btnFreeBonus->buttonHeight() * s);
    }
    // A window resize clears the running tweens: the free seats' arrows bob again.
    for (auto& c : cells)
        if (c->sitArrowShown()) c->viewIcon();
    // The slider stands on the bar once the resize has settled.
    if (QServices::timers) {
        // The call comes a second later, when the table may be gone or disposed; hence the weak
        // pointer and the live() test.
        std::weak_ptr<Game> weak = std::static_pointer_cast<Game>(shared_from_this());
        sliderAlign_ = QServices::timers->callLater(1000, [weak] {
            if (auto g = weak.lock(); g && g->live()) g->bottomPart->alignSlider();
        });
    }
}

// Grows a rectangle from the table image until it covers each seat, so with an empty seat list the
// image alone is returned. The result ignores the container's scale; placeTable multiplies by it.
zem::Rect Game::seatsArea() const {
    // The table image and every seat slot, with the winner's frame and chip around a seat.
    float left = imgTable->x(), right = imgTable->x() + imgTable->width();
    float up = imgTable->y(), down = imgTable->y() + imgTable->height();
    for (const auto& c : cells) {
        left = std::min(left, c->x() - u(20));
        right = std::max(right, c->x() + c->seatWidth() + u(20));
        up = std::min(up, c->y() - u(20));
        down = std::max(down, c->y() + c->seatHeight() + u(20));
    }
    return {left, up, right - left, down - up};
}

// Works in two passes: first the normal scale, centred between the top and the bottom of the
// screen, then a smaller one if the lowest seat would pass barTop.
void Game::placeTable(float sw, float sh, float top, float barTop) {
    float s = static_cast<float>(Q::scaleFactor);
    bkTable->setScale(s);
    bkTable->setPosition((sw - u(kTableW) * s) / 2, top + (sh - top - u(kTableH) * s) / 2);
    // Where the table, centred on the whole height, would run into the action bar (wide phone
    // screens), it is made smaller and centred in the room between the top and the bar, so that
    // no seat lies under the bar's buttons.
    const zem::Rect area = seatsArea();
    const float room = barTop - top;
    // Leaves the first placement as it is when it fits, and also when there is no room or no area,
    // which would make the scale below zero, negative or undefined.
    if (room <= 0 || area.height <= 0 || bkTable->y() + (area.y + area.height) * s <= barTop) return;
    // The smallest of three scales wins. With s = 0.6, a room of 600, a screen 1600 wide and an
    // area of 2000 by 1200, the candidates are 0.6, 0.5 and 0.8, so the table gets 0.5.
    s = std::min({s, room / area.height, sw / area.width});
    bkTable->setScale(s);
    // Subtracting area.y * s centres the area itself rather than the container's origin: with
    // area.y = -20 and s = 0.5 the container moves down 10, so the area's top edge stays in the
    // room.
    bkTable->setPosition((sw - u(kTableW) * s) / 2, top + (room - area.height * s) / 2 - area.y * s);
}

// The top bar is shared through static functions and belongs to the scene that is its parent at
// the moment. The table tests this before touching it, so it does not change another scene's bar.
bool Game::ownsTopBar() const {
    auto b = TopBar::bk();
    return b && b->parent() == this;
}

void Game::layoutTopBar() {
    // Reset first, so a bar that is hidden or belongs to another scene counts as zero height.
    topBarHeight = 0;
    if (!ownsTopBar()) return;
    TopBar::onResize();
    // On phones the bar's background and groups stay hidden at the table: it takes no room.
    if (auto b = TopBar::bk(); b->visible()) topBarHeight = b->height();
}

void Game::onSetText() {
    QScene::onSetText();
    if (ownsTopBar()) TopBar::onSetText();
    if (fairMark) fairMark->onSetText();
}

// Does nothing without a timer service or after disposal. Handles that have run are dropped on
// each call so the list does not grow, and fn is skipped if the seats are gone by then.
void Game::later(int64_t ms, std::function<void(Game&)> fn) {
    if (!QServices::timers || disposed_) return;
    std::erase_if(later_, [](const zem::TimerHandle& h) { return !h.active(); });
    std::weak_ptr<Game> weak = std::static_pointer_cast<Game>(shared_from_this());
    later_.push_back(QServices::timers->callLater(ms, [weak, fn = std::move(fn)] {
        auto g = weak.lock();
        if (g && g->live() && !g->cells.empty()) fn(*g);
    }));
}

// Wraps the caller's completion in a shared landed flag, so it runs once whether the tween ends
// normally or landFlights finishes it. The old callback is moved into the lambda before the
// assignment replaces it.
void Game::flight(const std::shared_ptr<zem::DisplayObject>& target, double seconds, QTweenOptions options) {
    std::erase_if(flights_, [](const Flight& f) { return *f.landed || f.tween->removed; });
    auto landed = std::make_shared<bool>(false);
    options.onComplete = [landed, done = std::move(options.onComplete)] {
        if (*landed) return;
        *landed = true;
        if (done) done();
    };
    flights_.push_back({tween(target, seconds, std::move(options)), landed});
}

// The list is taken out first because a completion may start new flights, which then go into the
// emptied list. Entries that have landed, still run or have lost their target are passed over.
void Game::landFlights() {
    auto pending = std::move(flights_);
    flights_.clear();
    for (auto& f : pending) {
        if (*f.landed || !f.tween->removed || !f.tween->targetAlive()) continue;
        // A channel's end value is its start plus its change: from 100 with a change of -40 the
        // property is set to 60. The completion follows, so it sees the target in its final place.
        for (auto& ch : f.tween->channels) ch.property.set(ch.start + ch.change);
        if (f.tween->properties.onComplete) f.tween->properties.onComplete();
    }
    for (auto& c : cards) c->settle();
    for (auto& cell : cells)
        for (auto& c : cell->cards) c->settle();
}

// Seat numbers start at 1 and the list at 0, so seat 4 is cells[3]. 0, 11 and any number after
// disposal, when the list is empty, give nullptr, which callers must test for.
Cell::Ptr Game::seat(int32_t number) const {
    if (number < 1 || number > 10 || cells.size() != 10) {
        logLine("seat " + std::to_string(number) + " ignored");
        return nullptr;
    }
    return cells[number - 1];
}

void Game::createEvents() {
    auto* target = Q::stage.get();
    if (!target) return;
    const auto self = std::static_pointer_cast<Game>(shared_from_this());
    // Subscribes a handler on the stage and keeps the subscription in events_. The guard drops
    // events that arrive once the table is disposed or has no seats.
    auto on = [&](const char* code, auto handler) {
        events_ += target->addEventListener(code, self, [handler](Game& g, zem::Event& e) {
            if (g.live() && !g.cells.empty()) handler(g, e);
        });
    };
    // Gives the record of the event's type to a member handler.
    auto rec = [&]<class Rec>(const char* code, void (Game::*member)(const Rec&)) {
        // An event carrying no record of the expected type is ignored, so the member handlers can
        // take a reference.
        on(code, [member](Game& g, zem::Event& e) {
            if (const auto* r = e.data<Rec>()) (g.*member)(*r);
        });
    };
    rec(CEvent::SFS_INGAME_EXIT_USER, &Game::onExitUser);
    rec(CEvent::SFS_INGAME_SWITCH_SPECT, &Game::onSwitchSpect);
    rec(CEvent::SFS_INGAME_NEW_PLAYER, &Game::onNewPlayer);
    on(CEvent::SFS_INGAME_CANCEL, [](Game& g, zem::Event&) { g.onCancelGame(); });
    rec(CEvent::SFS_INGAME_START, &Game::onInGameStart);
    rec(CEvent::SFS_INGAME_ACTION, &Game::onInGameAction);
    rec(CEvent::SFS_INGAME_END_ROUND, &Game::onInGameEndRound);
    rec(CEvent::SFS_INGAME_NEXT_TURN, &Game::onInGameNextTurn);
    rec(CEvent::SFS_INGAME_GUI, &Game::onInGameGui);
    rec(CEvent::SFS_INGAME_END, &Game::onInGameEnd);
    rec(CEvent::SFS_INGAME_PLAYER_START, &Game::onInGamePlayerStart);
    rec(CEvent::SFS_TABLE_TIME_BANK, &Game::onTimeBank);
    // Chat lines, and the strip giving way to popups.
    if (chat) {
        chat->removeEvents();
        chat->createEvents(*target);
    }
    // The side features of the table: profiles, gifts, achievements, notices, premium.
    side->removeEvents();
    side->createEvents(*target);
    fairMark->removeEvents();
    fairMark->createEvents(*target);
    on(zem::DisplayEvents::KEY_DOWN, [](Game& g, zem::Event& e) {
        const auto* k = zem::KeyboardEvent::from(e);
        // Key repeats are dropped so that holding a key does not act again and again, and Ctrl or
        // Alt combinations are left alone.
        if (!k || k->repeat() || k->ctrlKey() || k->altKey()) return;
        // Letters typed into a text field (the chat) are text, not actions.
        if (auto focus = Q::stage ? Q::stage->focus() : nullptr; focus && focus->acceptsTextInput()) return;
        g.onKey(k->keyCode());
    });
    events_ += addEventListener(zem::UiEvents::MOUSE_WHEEL, self, [](Game& g, zem::Event& e) {
        if (const auto* w = zem::MouseWheelEvent::from(e)) g.onWheel(w->dy());
    });
    // A window resize clears the running tweens: what was under way lands at once.
    on(QEvents::RESET, [](Game& g, zem::Event&) { g.landFlights(); });
    // The table's animations and its turn timer advance by the nominal frames a drawn frame stood
    // for: a 15 s turn lasts 15 s at 30 frames a second too.
    events_ += addEventListener(zem::DisplayEvents::ENTER_FRAME, self, [](Game& g, zem::Event& e) {
        // render may run several times for one drawn frame. live() is tested before each pass
        // because a completion inside the previous one may have disposed the table.
        for (int n = g.framePacer_.frames(e); n > 0 && g.live(); --n) g.render();
    });
}

// Advances one nominal frame, not one drawn frame. Tweens move first and the controls are
// refreshed last; the border and the countdown stand still while hidden.
void Game::render() {
    QTweenManager::onUpdate();
    if (Settings::star_animation_generator) Settings::star_animation_generator->onUpdate();
    if (animatedBorder->visible()) animatedBorder->onUpdate();
    if (startGame->visible()) startGame->gameTimer->onUpdate();
    refreshControls();
}

// The flag is set first, so callbacks that fire during the teardown already find live() false.
// side is null from here on, which is why other methods test it.
void Game::onDispose() {
    disposed_ = true;
    if (startGame) startGame->stop();
    Settings::GAME_STATE.clear();
    events_.clear();
    if (chat) chat->removeEvents();
    if (fairMark) fairMark->removeEvents();
    // Its pager and the pager's hooks go with it.
    side.reset();
    later_.clear();
    showdownPaid.paid();
    sliderAlign_.cancel();
    if (sndAnimCards) sndAnimCards->stop();
    sndAnimCards.reset();
    // Each seat lets go of its link to the table before the list is emptied; the empty list then
    // makes onClick and seat() give up early.
    for (auto& c : cells) {
        c->setFilter(nullptr);
        c->game.reset();
    }
    cells.clear();
    QScene::onDispose();
}

// Switches the chat button along with the shop. The shop button sits in the shared top bar, so it
// is changed only while this table owns that bar.
void Game::enableBtnShop(bool flag) {
    shopEnabled = flag;
    chatShown = flag;
    bottomPart->btnChat->setVisible(flag);
    if (!flag) bottomPart->chatStrip->hideDot();
    if (auto right = ownsTopBar() ? TopBar::topBarRightButtons() : nullptr) {
        right->btnShop->setTouchable(flag);
        right->btnShop->setAlpha(flag ? 1.f : 0.5f);
    }
}

// Handlers are asked in turn and the first that takes the tap ends the search: the top bar, the
// side features, then the table's own buttons and last the seats.
void Game::onClick(const Target& target) {
    if (!target || cells.empty()) return;
    if (ownsTopBar() && TopBar::onClick(target)) return;
    if (side && side->onClick(target)) return;
    if (target == bottomPart->btnNotifications) {
        if (side) side->onNotificationsButton();
        return;
    }
    if (target == btnBack) {
        if (standUpMode()) {
            if (Settings::cClient) Settings::cClient->doSwitchStatus(0);
        } else {
            // The lobby flow sends the exit request once the lobby's art is in.
            Core::backToLobby();
        }
        return;
    }
    if (target == bottomPart->btnChat) {
        if (chat) chat->onChatButton();
        return;
    }
    auto& b = *bottomPart;
    // These codes are the ones resolveAuto compares on the own turn: 1 folds, 2 checks, calls or
    // goes all in, and 3 checks if it can.
    if (target == b.btnFoldAuto) return b.deselectAllAuto("1");
    if (target == b.btnCallAnyAuto) return b.deselectAllAuto("2");
    if (target == b.btnCheckAuto) return b.deselectAllAuto("3");
    if (target == b.btnCheckFoldAuto) return b.deselectAllAuto(Settings::GAME_STATE_CHECK_FOLD);
    // The casts give the buttons one common type, which a braced list needs.
    for (auto& btn : {std::static_pointer_cast<zem::DisplayObject>(b.btnFold),
                      std::static_pointer_cast<zem::DisplayObject>(b.btnCheck),
                      std::static_pointer_cast<zem::DisplayObject>(b.btnCall),
                      std::static_pointer_cast<zem::DisplayObject>(b.btnAllInStanga),
                      std::static_pointer_cast<zem::DisplayObject>(b.btnAllIn),
                      std::static_pointer_cast<zem::DisplayObject>(b.btnBet),
                      std::static_pointer_cast<zem::DisplayObject>(b.btnRaise)}) {
        if (target == btn) return tapAction(btn);
    }
    for (auto& c : cells) {
        // A seat counts as tapped through itself or its background; its other children do not
        // match.
        if (target.get() != c.get() && !(target->parent() == c.get() && target == c->bk)) continue;
        if (!c->player->sit) tapFreeSeat(c);
        else if (side) side->onSeatTap(c->position);
        return;
    }
}

// A letter acts through tapAction, just as a click does, and just when its button is visible.
// Check is tried before call, and raise before bet. Returns whether the key was used.
bool Game::onKey(int32_t keyCode) {
    auto& b = *bottomPart;
    auto shown = [](const auto& btn) { return btn->visible(); };
    std::shared_ptr<zem::DisplayObject> pick;
    switch (keyCode) {
        case 'f':
            if (shown(b.btnFold)) pick = b.btnFold;
            break;
        case 'c':
            if (shown(b.btnCheck)) pick = b.btnCheck;
            else if (shown(b.btnCall)) pick = b.btnCall;
            break;
        case 'r':
            if (shown(b.btnRaise)) pick = b.btnRaise;
            else if (shown(b.btnBet)) pick = b.btnBet;
            break;
        case 'a':
            if (shown(b.btnAllInStanga)) pick = b.btnAllInStanga;
            else if (shown(b.btnAllIn)) pick = b.btnAllIn;
            break;
        default: break;
    }
    if (pick) {
        tapAction(pick);
        return true;
    }
    // Arrows move an open slider by one hundredth of its range (at least one chip).
    const int up = 0x40000052, down = 0x40000051, right = 0x4000004F, left = 0x40000050;
    if (b.isOpenned && (keyCode == up || keyCode == down || keyCode == right || keyCode == left)) {
        onWheel(keyCode == up || keyCode == right ? 1.f : -1.f);
        return true;
    }
    return false;
}

// Uses the sign of dy, not its size. A range of 200 to 5200 gives steps of 50, while 40 to 100
// would give 0.6 and is lifted to 1.
void Game::onWheel(float dy) {
    auto& b = *bottomPart;
    if (!b.isOpenned || dy == 0) return;
    const double range = b.slider->maximum() - b.slider->minimum();
    const double step = range / 100 > 1 ? range / 100 : 1;
    b.slider->setValue(b.slider->value() + (dy > 0 ? step : -step));
}
