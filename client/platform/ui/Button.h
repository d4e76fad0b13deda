#pragma once
#include <string>

#include "display/Container.h"
#include "display/TextField.h"

namespace zem {

// A button with a skin per state. A state without its own skin shows the default skin. The
// whole button is one touch target: touches on its skin, icon or label target the button.
// A disabled button shows the disabled skin and takes no touches. Layout is done at once, so
// sizes are right after construction; a state change only swaps which skin shows.
class Button : public Container {
public:
    using Ptr = std::shared_ptr<Button>;
    enum class State { Up, Down, Hover, Disabled };

    static Ptr create(DisplayObject::Ptr defaultSkin = nullptr) {
        return std::make_shared<Button>(std::move(defaultSkin));
    }
    explicit Button(DisplayObject::Ptr defaultSkin = nullptr);

    void setDefaultSkin(DisplayObject::Ptr s) { setSkin(State::Up, std::move(s)); }
    void setDownSkin(DisplayObject::Ptr s) { setSkin(State::Down, std::move(s)); }
    void setHoverSkin(DisplayObject::Ptr s) { setSkin(State::Hover, std::move(s)); }
    void setDisabledSkin(DisplayObject::Ptr s) { setSkin(State::Disabled, std::move(s)); }
    void setSkin(State state, DisplayObject::Ptr skin);
    DisplayObject::Ptr skin(State state) const { return skins_[index(state)]; }
    // The skin showing now.
    DisplayObject::Ptr currentSkin() const;
    bool hasSkin() const;

    State state() const { return state_; }
    bool isEnabled() const { return enabled_; }
    void setIsEnabled(bool on);

    const std::string& label() const { return labelField_->text(); }
    void setLabel(std::string text);
    const TextFormat& textFormat() const { return labelField_->format(); }
    void setTextFormat(TextFormat f);
    const TextField::Ptr& labelField() const { return labelField_; }
    // "left", "center" or "right".
    void setHorizontalAlign(const std::string& align);
    // "top", "middle" or "bottom".
    void setVerticalAlign(const std::string& align);
    void setWordWrap(bool on);
    void setIsHtml(bool on);
    void setPadding(float all) { setPaddings(all, all, all, all); }
    void setPaddings(float left, float right, float top, float bottom);
    float paddingLeft() const { return padL_; }
    float paddingRight() const { return padR_; }
    float paddingTop() const { return padT_; }
    float paddingBottom() const { return padB_; }
    void setIcon(DisplayObject::Ptr icon);
    const DisplayObject::Ptr& icon() const { return icon_; }

    // The button's size; 0 takes the default skin's.
    void setSize(float w, float h);
    void setWidth(float w) override { setSize(w, h_); }
    void setHeight(float h) override { setSize(w_, h); }
    float buttonWidth() const { return w_; }
    float buttonHeight() const { return h_; }

    Rect getBounds(const DisplayObject* targetSpace) const override;
    DisplayObject* hitTest(Point local) override;

    // Lays the skins, icon and label out now.
    void validate();

private:
    static int index(State s) { return static_cast<int>(s); }
    void onTouch(Event& e);
    void setState(State s);
    void showState();

    DisplayObject::Ptr skins_[4];
    DisplayObject::Ptr icon_;
    TextField::Ptr labelField_;
    State state_ = State::Up;
    bool enabled_ = true;
    float w_ = 0, h_ = 0;
    bool sizeSet_ = false;
    float padL_ = 0, padR_ = 0, padT_ = 0, padB_ = 0;
};

}  // namespace zem
