#pragma once
#include <functional>

#include "display/Container.h"
#include "display/Image.h"
#include "display/Quad.h"
#include "q/QButton.h"
#include "scenes/lobby/Table.h"

// The lobby's room list: the framed table of room families under its tab, with the phone's
// close button.
class GameTable : public zem::Container {
public:
    GameTable();

    void onSetText();
    void onResize();
    void onOver(const std::shared_ptr<zem::DisplayObject>& target);
    void onDown(const std::shared_ptr<zem::DisplayObject>& target, float stageY);
    // The family chosen by a tap on a row, -1 for a scroll or another target; the tabs are handled.
    int onClick(const std::shared_ptr<zem::DisplayObject>& target, float stageY);
    // Slides the list in from the left.
    void open();
    // Puts the list off the left edge.
    void close();
    // The players cell of a family's row.
    void updateLine(int32_t family, int32_t players);
    // Fills the rows from the session's room families.
    void fill();

    std::shared_ptr<Table> table;
    std::shared_ptr<Table> table2;
    QButton::Ptr btnRooms;
    QButton::Ptr btnTournaments;
    zem::Quad::Ptr indicator;
    zem::Image::Ptr background;
    QButton::Ptr btnClose;
    double touchStartY = 0;
    // Runs when close() has put the list away (the lobby shows its pull tab).
    std::function<void()> onClosed;

private:
    void selectTab(const QButton::Ptr& tab, bool animate);
};
