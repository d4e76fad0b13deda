#pragma once
#include <memory>

#include "display/Container.h"
#include "display/TextField.h"
#include "display/ThreeSliceImage.h"
#include "events/EventDispatcher.h"

struct SfsIngameFairCheck;

// The result of the fair-deal check under the board at the hand's end: a small "verified"
// pill, or plainly that the hand could not be verified. The check comes with the end reply;
// the mark shows once the table has shown the end, and goes with the next hand's countdown.
class FairMark : public zem::Container {
public:
    using Ptr = std::shared_ptr<FairMark>;
    FairMark();

    // Subscribes the check, the hand's end and the hand starts on the stage.
    void createEvents(zem::EventDispatcher& stage);
    void removeEvents() { events_.clear(); }
    void show(const SfsIngameFairCheck& check);
    void hide();
    // Texts again in the current language.
    void onSetText();
    bool verified() const { return verified_; }

    std::shared_ptr<zem::ThreeSliceImage> bk;
    std::shared_ptr<zem::TextField> label;

private:
    zem::SubscriptionBag events_;
    bool verified_ = false;
    bool pending_ = false;  // a check waits for the end to show
    bool pendingVerified_ = false;
};
