#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "display/Container.h"
#include "display/Quad.h"
#include "handhistory/HandRecord.h"
#include "q/QLabel.h"

// The player's chips over the recent hands: a line through the running total of what each hand
// won or lost, the zero line, the big wins and losses marked with their amounts, and a point per
// hand that opens it when tapped.
class BankrollGraph : public zem::Container {
public:
    using Ptr = std::shared_ptr<BankrollGraph>;
    using Chips = zem::handhistory::Chips;

    // One hand on the graph.
    struct Point {
        size_t hand = 0;   // index into the hands given
        Chips net = 0;     // won (or lost) in that hand
        Chips total = 0;   // the running total after it
        bool big = false;  // a big win or loss
    };
    // The hands the player played (hands only watched are left out), oldest first. A hand is big
    // when it moved 20 big blinds or more; the biggest win and the biggest loss always are.
    static std::vector<Point> points(const std::vector<zem::handhistory::HandRecord>& hands);

    BankrollGraph(float width, float height);
    void setHands(const std::vector<zem::handhistory::HandRecord>& hands);
    // A tap on the point at that position: onPick gets its hand.
    void pick(size_t dot);
    std::function<void(size_t hand)> onPick;

    std::vector<Point> shown;
    // The tappable points, in the order of shown.
    std::vector<std::shared_ptr<zem::Container>> dots;
    QLabel::Ptr emptyLabel, hint, topLabel, bottomLabel;

private:
    float w_, h_;
    std::shared_ptr<zem::Container> plot_;
};
