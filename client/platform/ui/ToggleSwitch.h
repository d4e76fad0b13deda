#pragma once
#include <string>

#include "display/Container.h"
#include "display/TextField.h"

namespace zem {

// An on/off switch: a track (its on and off skins), a thumb that sits right when on and left
// when off, and an on text on the on side and an off text on the off side. A tap toggles it;
// the thumb can be dragged too, and where it is let go decides. CHANGE follows every change
// of isSelected.
class ToggleSwitch : public Container {
public:
    using Ptr = std::shared_ptr<ToggleSwitch>;
    static Ptr create(DisplayObject::Ptr onTrack, DisplayObject::Ptr offTrack, DisplayObject::Ptr thumb) {
        return std::make_shared<ToggleSwitch>(std::move(onTrack), std::move(offTrack), std::move(thumb));
    }
    ToggleSwitch(DisplayObject::Ptr onTrack, DisplayObject::Ptr offTrack, DisplayObject::Ptr thumb);

    bool isSelected() const { return selected_; }
    void setIsSelected(bool on);

    // Skins can be swapped (e.g. per state); the layout stays.
    void setOnTrackSkin(DisplayObject::Ptr s);
    void setOffTrackSkin(DisplayObject::Ptr s);
    void setThumbSkin(DisplayObject::Ptr s);
    const DisplayObject::Ptr& onTrackSkin() const { return onTrack_; }
    const DisplayObject::Ptr& offTrackSkin() const { return offTrack_; }
    const DisplayObject::Ptr& thumb() const { return thumb_; }

    void setOnText(std::string t);
    void setOffText(std::string t);
    const std::string& onText() const { return onLabel_->text(); }
    const std::string& offText() const { return offLabel_->text(); }
    const TextField::Ptr& onLabel() const { return onLabel_; }
    const TextField::Ptr& offLabel() const { return offLabel_; }
    void setTextFormat(const TextFormat& f);

    float trackWidth() const { return w_; }
    float trackHeight() const { return h_; }
    Rect getBounds(const DisplayObject* targetSpace) const override;
    DisplayObject* hitTest(Point local) override;
    void validate();

private:
    void onTouch(Event& e);
    void replace(DisplayObject::Ptr& slot, DisplayObject::Ptr s, int index);
    float thumbTravel() const;
    void fitLabels();

    DisplayObject::Ptr onTrack_, offTrack_, thumb_;
    TextField::Ptr onLabel_, offLabel_;
    bool selected_ = false;
    bool dragging_ = false;
    float dragOffset_ = 0;
    float w_ = 0, h_ = 0;
    float textSize_ = 12;  // the size set; a longer text shows smaller
};

}  // namespace zem
