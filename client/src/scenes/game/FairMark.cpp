/*
 * Holds back a hand's fair-check verdict until the table shows the end of that hand, then displays
 * it as a coloured pill. The check event only fills the pending fields; the end event consumes
 * them and calls show(). The start of a hand or joining a game hides the pill.
 */
#include "scenes/game/FairMark.h"

#include "q/Q.h"
#include "scenes/game/TableKit.h"
#include "sfs/CEvent.h"
#include "sfs/records/SfsFair.h"

using namespace table;

namespace {
constexpr double kWidth = 560, kTextSize = 26;
constexpr uint32_t kVerifiedColour = 0xA8E6A1;
constexpr uint32_t kFailedColour = 0xFFB199;
}  // namespace

FairMark::FairMark() {
    setName("fairMark");
    setTouchable(false);
    setVisible(false);
    auto t = tex("bets-on-table");
    // The slice scale aims at u(40) for the texture's width. A texture twice that wide gives 0.5,
    // which is over the limit, so 0.3 is used.
    const float ratio = t && t->width() > 0 ? u(40) / t->width() : 0.3f;
    bk = zem::ThreeSliceImage::create(t, ratio < 0.45f ? ratio : 0.3f);
    bk->setWidth(u(kWidth));
    bk->setY(-bk->height() / 2);
    bk->setAlpha(0.85f);
    addChild(bk);
    // The member named label hides the helper function here, so the call needs its namespace.
    label = table::label(u(kWidth - 40), bk->height(), "OpenSansBold", kTextSize, kVerifiedColour);
    label->setPosition(u(20), -bk->height() / 2);
    addChild(label);
}

void FairMark::createEvents(zem::EventDispatcher& stage) {
    events_ += stage.addEventListener(CEvent::SFS_INGAME_FAIR_CHECK, [this](zem::Event& e) {
        const auto* c = e.data<SfsIngameFairCheck>();
        if (!c) return;
        // Of hands that end faster than the table shows them, a failure is the one kept.
        pendingVerified_ = c->verified && (!pending_ || pendingVerified_);
        // Set after the verdict above, which reads the old flag: with nothing pending, a verdict
        // left from an earlier hand must not count. A failure followed by a pass stays a failure.
        pending_ = true;
    });
    events_ += stage.addEventListener(CEvent::SFS_INGAME_END, [this](zem::Event&) {
        if (!pending_) return;
        pending_ = false;
        SfsIngameFairCheck c;
        c.verified = pendingVerified_;
        show(c);
    });
    events_ += stage.addEventListener(CEvent::SFS_INGAME_START, [this](zem::Event&) { hide(); });
    events_ += stage.addEventListener(CEvent::SFS_LOBBY_JOIN_GAME, [this](zem::Event&) { hide(); });
}

void FairMark::show(const SfsIngameFairCheck& check) {
    verified_ = check.verified;
    onSetText();
    setVisible(true);
}

void FairMark::hide() { setVisible(false); }

void FairMark::onSetText() {
    auto f = label->format();
    f.color = verified_ ? kVerifiedColour : kFailedColour;
    label->setFormat(f);
    fitOneLine(*label, Q::text(verified_ ? "FAIR_VERIFIED" : "FAIR_FAILED"), u(kTextSize), 0.6f);
}
