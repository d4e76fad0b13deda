/*
 * Lays out an account form from parts added step by step. Inputs must go in before links, because
 * addAction() works out a link's place from the last input at that moment. _onSetText() comes
 * after setParts() and both of these, as it places the title, icon and button from the measured
 * text and the inputs' bottom edge.
 */
#include "scenes/login/Box.h"

#include <algorithm>

#include "Settings.h"
#include "q/Q.h"
#include "scenes/gui/TextFormats.h"

Box::Box() {
    const double f = Q::assetsScaleFactor;
    // This field hides the inherited width() for code that holds a Box.
    width = 700 * f;
    INPUT_PADDING = 135 * f;
    INPUT_ITEM_PADDING = 92 * f;
    ACTION_PADDING = 30 * f;
    ACTION_ITEMS_PADDING = 50 * f;
    title = std::make_shared<QButton>(0, nullptr, nullptr, nullptr, 0.3f, false);
    title->setTextFormat(makeFormat(Settings::FONT_LIGHT, Settings::FONT_SIZE02, 0xFFFFFF));
    title->setAlign("left");
    addChild(title);
}

void Box::setParts(QButton::Ptr button, zem::Texture::Ptr icon) {
    actionButton = std::move(button);
    addChild(actionButton);
    titleIcon = zem::Image::create(std::move(icon));
    titleIcon->setTouchable(false);
    addChild(titleIcon);
}

std::shared_ptr<Input> Box::addInput(std::shared_ptr<Input> input, float x) {
    // Only inputs at x 0 count in stacked_: x values of 0, 200 and 0 give y 135, 135 and 227
    // units.
    if (x == 0) {
        input->setPosition(0, static_cast<float>(INPUT_PADDING + stacked_ * INPUT_ITEM_PADDING));
        ++stacked_;
    } else {
        input->setPosition(x, inputs.empty() ? static_cast<float>(INPUT_PADDING) : inputs.back()->y());
    }
    // Pushed after placing, since inputs.back() above must still be the input before this one.
    inputs.push_back(input);
    addChild(input);
    return input;
}

float Box::inputsBottom() const {
    if (inputs.empty()) return static_cast<float>(INPUT_PADDING);
    const auto& last = inputs.back();
    return last->y() + last->editorHeight();
}

void Box::addAction(std::shared_ptr<ActionLink> link) {
    link->setPosition(0, static_cast<float>(inputsBottom() + ACTION_PADDING + actions.size() * ACTION_ITEMS_PADDING));
    actions.push_back(link);
    addChild(link);
}

void Box::_onSetText(const std::string& titleText, const std::string& action, const std::vector<std::string>& prompts,
                     const std::vector<std::string>& links) {
    title->setLabel(titleText);
    if (actionButton) actionButton->setLabel(action);
    // Texts match by position; whatever lies past the end of the shorter list is left alone.
    for (size_t i = 0; i < inputs.size() && i < prompts.size(); ++i) inputs[i]->setPrompt(prompts[i]);
    for (size_t i = 0; i < actions.size() && i < links.size(); ++i) actions[i]->setLabel(links[i]);
    // Title and icon centred together, 20 pixels apart.
    const float th = static_cast<float>(Settings::FONT_SIZE02 * 1.4);
    // Measured at the full form width, then cut to the text plus 4. With a width of 700, tw 300
    // and an icon of 60, the total is 380, so the title starts at 160 and the icon at 480.
    title->setSize(static_cast<float>(width), th);
    title->validate();
    const float tw = title->labelField()->textBounds().width + 4;
    title->setSize(tw, th);
    const float iw = titleIcon ? titleIcon->width() : 0;
    const float total = tw + 20 + iw;
    const float x0 = static_cast<float>((width - total) / 2);
    title->setPosition(x0, 0);
    if (titleIcon) titleIcon->setPosition(x0 + tw + 20, (th - titleIcon->height()) / 2);
    if (actionButton)
        actionButton->setPosition(static_cast<float>(width - actionButton->buttonWidth()),
                                  static_cast<float>(inputsBottom() + ACTION_PADDING));
    // The links take the width left of the action button; a longer one gets smaller to fit.
    const float gap = static_cast<float>(16 * Q::assetsScaleFactor);
    const float room = actionButton ? actionButton->x() - gap : static_cast<float>(width);
    for (const auto& link : actions) {
        auto f = link->textFormat();
        // Back to full size first, or a link shrunk for one language would stay small in the next.
        f.size = static_cast<float>(Settings::FONT_SIZE4);
        link->setTextFormat(f);
        link->setSize(room, link->buttonHeight());
        const float wide = link->labelField()->textBounds().width;
        if (wide > room - 2) {
            // A room of 202 and a text of 250 give 200 / 250 = 0.8 of the size; a text of 400
            // stops at the floor of 0.65 instead of 0.5.
            f.size = std::max(f.size * 0.65f, f.size * (room - 2) / wide);
            link->setTextFormat(f);
        }
    }
}

void Box::clearBusy() {
    if (actionButton) actionButton->setFilter(nullptr);
}
