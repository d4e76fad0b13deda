#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "display/Container.h"
#include "display/NineSliceImage.h"
#include "display/Quad.h"
#include "q/QButton.h"
#include "q/tween/QEase.h"
#include "q/tween/QTween.h"
#include "ui/ScrollContainer.h"

// A card on the pager's shelf: its achievement and the button that shares it.
class QPagerCard {
public:
    virtual ~QPagerCard() = default;
    virtual int32_t achievementId() const = 0;
    virtual std::shared_ptr<zem::DisplayObject> shareButton() const = 0;
};

// What a pager asks of whoever fills it: the card of an achievement (nullptr for none) and the
// sharing of an achievement whose card's share button was tapped.
class QPagerOwner {
public:
    virtual ~QPagerOwner() = default;
    virtual std::shared_ptr<zem::DisplayObject> pagerCard(int32_t id, int32_t bonus) = 0;
    virtual void pagerShare(int32_t id) = 0;
};

// A sliding shelf of achievement cards under a tab. The shelf's clip slides between the
// tab's height (closed) and the background's height (open); a touch on the tab or on the
// strip beside it toggles it. A closed pager ends hidden. The owner must outlive the pager's
// use; a disposed pager asks it nothing more.
class QPager : public zem::Container, public QTweenable {
public:
    using Ptr = std::shared_ptr<QPager>;

    QPager(zem::Texture::Ptr background, QButton::Ptr tab, QPagerOwner& owner, bool open = true);

    // Adds the card of achievement id with its bonus (made by the owner).
    void addItem(int32_t id, int32_t bonus);
    void open();
    void close();
    void openClose();

    // While the clip is no taller than this, the pager is hidden (the top bar covers it).
    static double hideBelow;
    static void reset();

    zem::NineSliceImage::Ptr bk;
    bool isOpenned;
    QEase EASE;
    zem::Container::Ptr clip;
    zem::ScrollContainer::Ptr cards;
    QButton::Ptr tab;
    zem::Quad::Ptr strip;

    double clipHeight() const;
    void setClipHeight(double h);
    std::optional<QTweenProperty> tweenProperty(const std::string& name) override;
    bool tweenAlive() const override { return !disposed(); }

protected:
    void onDispose() override;

private:
    void slide(double to, bool hideAtEnd);
    void step();
    void onTouch(zem::Event& e);
    QPagerOwner* owner_;
    std::string slideId_;
    double length_ = 0;
};
