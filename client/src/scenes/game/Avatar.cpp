/*
 * Shows a turning hand on a dim background, then swaps it for a picture loaded by address. The
 * constructor builds the placeholder and its frame listener, begin() starts the delayed load, and
 * onPicture() cross-fades the two and ends the listener. The callbacks hold weak pointers, so a
 * pending timer, load or tween does not keep the avatar alive.
 */
#include "scenes/game/Avatar.h"

#include <cmath>

#include "Core.h"
#include "display/EnterFrameEvent.h"
#include "q/QServices.h"
#include "q/file/QFile.h"
#include "scenes/game/TableKit.h"

using namespace table;

namespace {
constexpr double kFullTurn = 6.283185307179586;
constexpr double kTurnsPerSecond = 0.8;
}  // namespace

std::string Avatar::defaultAddress() {
    return Core::assetsPath + "assets/others" + std::to_string(static_cast<int>(Q::assetResolution)) +
           "/profile-default.png?" + Q::CACHE;
}

Avatar::Avatar(std::string address, float width, float height)
    : address_(address.empty() ? defaultAddress() : std::move(address)), w_(width), h_(height) {
    setTouchable(false);
    placeholder = zem::Container::create();
    auto bg = zem::Quad::create(width, height, 0x1B120C);
    bg->setAlpha(0.25f);
    placeholder->addChild(bg);
    spinner = image("icon-timer-long-line");
    spinner->setPivot(spinner->width() * 0.1f, spinner->height() / 2);
    spinner->setPosition(width / 2, height / 2);
    spinner->setAlpha(0.7f);
    placeholder->addChild(spinner);
    addChild(placeholder);
    // A hand sweeping round at an even pace while the picture is on its way. It is turned by
    // the frames themselves: a window resize clears every running tween, and the placeholder
    // must keep turning through it.
    std::weak_ptr<zem::Image> hand = spinner;
    // The listener lives as long as spin_ holds its subscription.
    spin_ = addEventListener(zem::DisplayEvents::ENTER_FRAME, [hand](zem::Event& e) {
        const auto* frame = zem::EnterFrameEvent::from(e);
        auto h = hand.lock();
        if (!frame || !h) return;
        // A frame of 0.05 s adds 0.04 of a turn; fmod keeps the angle within one turn however long
        // the wait.
        h->setRotation(static_cast<float>(
            std::fmod(h->rotation() + kTurnsPerSecond * kFullTurn * frame->passedTime(), kFullTurn)));
    });
}

void Avatar::begin() {
    if (!QServices::timers) return;
    // shared_from_this() throws while no shared pointer owns the object, so this cannot move into
    // the constructor.
    std::weak_ptr<Avatar> weak = std::static_pointer_cast<Avatar>(shared_from_this());
    load_ = QServices::timers->callLater(1500, [weak] {
        auto self = weak.lock();
        if (!self || self->disposed()) return;
        QFile({}, self->address_, [weak](const std::any&, zem::Texture::Ptr t) {
            // Checked a second time because the avatar may be disposed between the start of the
            // load and its answer.
            if (auto s = weak.lock(); s && !s->disposed()) s->onPicture(t);
        });
    });
}

void Avatar::onPicture(const zem::Texture::Ptr& texture) {
    // Without a texture the placeholder stays and its hand goes on turning.
    if (!texture) return;
    picture = zem::Image::create(texture);
    picture->setTouchable(false);
    picture->setWidth(w_);
    picture->setHeight(h_);
    if (Q::assetsScaleFactor == 1) picture->setPosition(-2, -2);
    picture->setAlpha(0);
    addChild(picture);
    tween(picture, 0.1, QTweenOptions().to("alpha", 1));
    QTweenOptions out;
    out.to("alpha", 0);
    std::weak_ptr<zem::Container> ph = placeholder;
    std::weak_ptr<Avatar> weak = std::static_pointer_cast<Avatar>(shared_from_this());
    // The placeholder goes only after its fade; the hand then has nothing to show, so the frame
    // subscription is dropped too.
    out.onComplete = [ph, weak] {
        if (auto p = ph.lock()) p->removeFromParent(true);
        if (auto self = weak.lock()) self->spin_ = zem::Subscription();
    };
    tween(placeholder, 0.1, out);
}
