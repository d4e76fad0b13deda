#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "display/Container.h"
#include "display/Quad.h"
#include "events/EventDispatcher.h"
#include "q/QButton.h"

// A row of text sub-tabs labelled with the texts of a key prefix followed by 1 ... n, 30
// design pixels apart, with a red underline under the selected one; one content object per
// button, of which only the selected one shows. A tap dispatches ON_SELECTED on the row
// itself, with the button index as the QEvents result.
class SubTabs : public zem::Container {
public:
    using Ptr = std::shared_ptr<SubTabs>;
    static constexpr const char* ON_SELECTED = "ON_SELECTED";
    // 1: the row ends at its origin (right-aligned); 2: it starts there. Set before construction.
    static int32_t TYPE;

    explicit SubTabs(int32_t count, const std::string& prefix = "ACHIEVEMENTS_CATEGORY");
    // Marks button i and shows only its content.
    void select(int32_t i);
    // Relabels the buttons in the current language.
    void onSetText();

    std::vector<QButton::Ptr> buttons;
    std::vector<std::shared_ptr<zem::DisplayObject>> ctg;
    zem::Quad::Ptr underline;
    int32_t selected = -1;

private:
    void layout();
    zem::SubscriptionBag subs_;
    std::string prefix_;
    int32_t type_;
};
