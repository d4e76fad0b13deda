#pragma once
#include <string>
#include <vector>

#include "display/Container.h"
#include "display/Image.h"
#include "q/QButton.h"
#include "scenes/login/ActionLink.h"
#include "scenes/login/Input.h"

// The frame of one account form: a title with its icon, stacked inputs, a submit button and
// text links under the last input.
class Box : public zem::Container {
public:
    Box();

    // Adds and stacks an input; one with another x shares the row of the input before it.
    std::shared_ptr<Input> addInput(std::shared_ptr<Input> input, float x = 0);
    void addAction(std::shared_ptr<ActionLink> link);
    // Sets every text in order and lays the box out.
    void _onSetText(const std::string& title, const std::string& action, const std::vector<std::string>& prompts,
                    const std::vector<std::string>& links);
    // The submit button without its busy tint.
    void clearBusy();
    // The lowest edge of the last input.
    float inputsBottom() const;

    QButton::Ptr actionButton;
    QButton::Ptr title;
    zem::Image::Ptr titleIcon;
    std::vector<std::shared_ptr<Input>> inputs;
    std::vector<std::shared_ptr<ActionLink>> actions;
    double width;
    double INPUT_PADDING, INPUT_ITEM_PADDING, ACTION_PADDING, ACTION_ITEMS_PADDING;

protected:
    // Subclasses give the submit button and the title icon.
    void setParts(QButton::Ptr button, zem::Texture::Ptr icon);

private:
    int stacked_ = 0;
};
