/*
 * Builds the lobby's room list from Settings::LOBBY_ROOMS and turns presses on it into a family
 * index. The constructor adds the columns, fill() makes the rows, then draw() sizes the view to
 * them; onSetText() later renames the rooms and fills again. Row i shows LOBBY_ROOMS[i], so the
 * index onClick() returns and the one updateLine() takes mean the same family. Whether btnClose
 * exists decides if onResize() treats the list as a phone's.
 */
#include "scenes/lobby/GameTable.h"

#include <cmath>

#include "Settings.h"
#include "q/Q.h"
#include "q/QPopup.h"
#include "q/tween/QTweenManager.h"
#include "q/tween/Strong.h"
#include "scenes/gui/TextFormats.h"
#include "scenes/gui/FitLabel.h"
#include "sfs/CUtils.h"

namespace {
constexpr uint32_t kTab = 0xE9B872;
constexpr uint32_t kIndicator = 0xD8261C;

// The order must match the columns the constructor adds; updateLine() writes the players as cell
// 1.
std::vector<std::string> rowValues(const CRoomType& room) {
    return {room.name, std::to_string(room.players),
            Settings::CURRENCY + CUtils::convertNumberToCommaNumber(room.stake),
            Settings::CURRENCY + CUtils::convertNumberToCommaNumber(room.tax)};
}

QButton::Ptr makeTab(float width) {
    auto b = std::make_shared<QButton>(width, nullptr, nullptr, nullptr, 0.3f, false);
    b->setTextFormat(makeFormat(Settings::FONT_BOLD, Settings::FONT_SIZE2a, kTab, true));
    b->setAlign("left");
    b->setVerticalAlign("middle");
    b->setSize(width, static_cast<float>(60 * Q::assetsScaleFactor));
    b->setTouchable(true);
    b->setUseHandCursor(true);
    return b;
}
}  // namespace

GameTable::GameTable() {
    const float f = static_cast<float>(Q::assetsScaleFactor);
    background = zem::Image::create(Q::getTexture("wrapper-list-lobby"));
    background->setTouchable(false);
    addChild(background);

    btnRooms = makeTab(300 * f);
    btnRooms->setPosition(60 * f, 22 * f);
    addChild(btnRooms);
    btnTournaments = makeTab(600 * f);
    btnTournaments->setPosition(380 * f, 22 * f);
    btnTournaments->setVisible(false);
    addChild(btnTournaments);
    indicator = zem::Quad::create(150 * f, 12 * f, kIndicator);
    indicator->setTouchable(false);
    indicator->setPosition(64 * f, 72 * f);
    addChild(indicator);

    table = std::make_shared<Table>(0);
    table->aligns = {"left", "center", "center", "center"};
    table->addColumn(std::make_shared<TableColumn>("TABLE_COL1", 510 * f));
    table->addColumn(std::make_shared<TableColumn>("TABLE_COL2", 210 * f));
    table->addColumn(std::make_shared<TableColumn>("TABLE_COL3", 320 * f));
    table->addColumn(std::make_shared<TableColumn>("TABLE_COL4", 300 * f));
    // The first row lands on the frame's first row band (215 design units down).
    table->setPosition(30 * f, static_cast<float>(215 * f - 0.84 * table->columnHeight - 10));
    // At a scale factor of 1 the table stands at 215 - 105 - 10 = 100; the scroller's 105 and the
    // first row's 10 bring that row to 215.
    addChild(table);
    fill();
    table->draw();

    if (Settings::isMobile()) {
        btnClose = std::make_shared<QButton>(0, QPopup::BTN_CLOSE_DEFAULT_SKIN, QPopup::BTN_CLOSE_DOWN_SKIN,
                                             QPopup::BTN_CLOSE_HOVER_SKIN);
        btnClose->setPosition(background->width() - btnClose->buttonWidth() * 1.2f, btnClose->buttonHeight() * 0.2f);
        addChild(btnClose);
    }
}

void GameTable::fill() {
    // One row per family the server sent (ten in a full session); no empty rows.
    const auto& rooms = Settings::LOBBY_ROOMS;
    // Rows that exist take new values in place, so calling this again adds no duplicates.
    for (size_t i = 0; i < rooms.size() && i < 10; ++i) {
        if (i < table->rows.size()) table->rows[i]->setValues(rowValues(rooms[i]));
        else table->addItem(rowValues(rooms[i]));
    }
}

void GameTable::onSetText() {
    // Room names are texts of the language too: a new language renames the rows at once.
    auto& rooms = Settings::LOBBY_ROOMS;
    // The names go into the shared list first, because fill() reads them from there; room 0 takes
    // ROOM_NAME1.
    for (size_t i = 0; i < rooms.size(); ++i) rooms[i].name = Q::text("ROOM_NAME" + std::to_string(i + 1));
    fill();
    // Headers and tabs keep their words on one line; a longer one gets smaller.
    for (auto& c : table->columns) {
        c->setLabel(Q::text(c->columnName));
        fitLabel(*c, static_cast<float>(Settings::FONT_SIZE3));
    }
    btnRooms->setLabel(Q::text("ROOMS"));
    btnTournaments->setLabel(Q::text("TOURNAMENTS"));
    for (const auto& tab : {btnRooms, btnTournaments}) fitLabel(*tab, static_cast<float>(Settings::FONT_SIZE2a));
    // Comes last because the indicator takes its width from the tab's fitted label.
    selectTab(btnRooms, false);
}

void GameTable::selectTab(const QButton::Ptr& tab, bool animate) {
    const float f = static_cast<float>(Q::assetsScaleFactor);
    table->setVisible(tab == btnRooms);
    const float w = tab->labelField()->textBounds().width;
    indicator->setSize(w > 0 ? w : 150 * f, 12 * f);
    const float x = tab->x() + 4 * f;
    // A tween still running would go on moving x after it is set here.
    QTweenManager::removeTweenOf(indicator.get());
    if (animate) {
        QTweenOptions o;
        o.to("x", x);
        QTweenManager::addTween(indicator, 0.03, o);
    } else {
        indicator->setX(x);
    }
}

void GameTable::onResize() {
    // Laid out as it was built (a phone list has its close button), whatever shape the stage took.
    if (!btnClose) {
        table->draw();
        return;
    }
    const double scale = scaleY() > 0 ? scaleY() : 1;
    // The stage's height and the list's y are divided by the list's scale to count in its own
    // units: a height of 1000, y 100 and scale 0.5 leave 1800, less the offsets of the table and
    // its scroller.
    const double h = Q::stageHeight / scale - y() / scale - table->y() - table->scroller->y();
    // At least one row stays in view; a height of 0 or less would make draw() take the height of
    // all rows.
    table->draw(h > table->rowHeight ? h : table->rowHeight);
    close();
}

void GameTable::onOver(const std::shared_ptr<zem::DisplayObject>& target) {
    if (!table->onOver(target)) table->onOut();
}

void GameTable::onDown(const std::shared_ptr<zem::DisplayObject>&, float stageY) { touchStartY = stageY; }

// The tabs and the close button are tested before the travel limit, so they answer even when the
// pointer moved after the press.
int GameTable::onClick(const std::shared_ptr<zem::DisplayObject>& target, float stageY) {
    if (!target) return -1;
    if (target == btnRooms || target == btnTournaments) {
        selectTab(target == btnRooms ? btnRooms : btnTournaments, true);
        return -1;
    }
    if (btnClose && target == btnClose) {
        close();
        return -1;
    }
    // A touch that travelled was a scroll, not a choice.
    if (std::fabs(stageY - touchStartY) > 15 * Q::scaleFactor) return -1;
    return table->rowOf(target);
}

void GameTable::open() {
    QTweenManager::removeTweenOf(this);
    QTweenOptions o;
    o.to("x", 0);
    o.ease = Strong::easeOut;
    // shared_from_this() needs a shared_ptr that already owns the list, so open() cannot run from
    // the constructor.
    auto self = std::static_pointer_cast<zem::DisplayObject>(shared_from_this());
    QTweenManager::addTween(self, 0.25, o);
}

// Drops the opening tween first, or it would pull the list back to x 0. onClosed runs on each
// call, also when a phone's onResize() closes the list.
void GameTable::close() {
    QTweenManager::removeTweenOf(this);
    setX(-width());
    if (onClosed) onClosed();
}

// Only the cell changes; a later fill() writes the count LOBBY_ROOMS holds then. A family without
// a row is ignored.
void GameTable::updateLine(int32_t family, int32_t players) { table->updateLine(family, 1, std::to_string(players)); }
