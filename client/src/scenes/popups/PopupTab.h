#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "display/Container.h"
#include "display/Image.h"
#include "display/Quad.h"
#include "q/QButton.h"
#include "q/QLabel.h"
#include "q/QPopup.h"

// The tabbed popup base: a column of tab icons at the left, a title over the content, a
// thin divider and one content container per tab, of which only the selected one shows.
// Derived popups set the layout fields, add their tabs, then call onInit.
class PopupTab : public QPopup {
public:
    explicit PopupTab(int32_t background = 0, double height = 0);

    // Appends a tab; its icon becomes a button of the popup, hidden when visible is false.
    void addTab(const std::shared_ptr<zem::Container>& tab, const std::string& icon, const std::string& name,
                bool visible = true);
    // Stacks the icons, shows the title and selects the tab unless it is -1.
    void onInit(int32_t tab = -1);
    // Selects a tab; the indicator glides there in 0.05 s unless direct.
    virtual void showTabs(int32_t tab, bool direct = false);
    // The divider from that vertical position down to the bottom of the background.
    void setLine(float y);
    void onAction(const std::shared_ptr<zem::DisplayObject>& target) override;

    std::vector<std::shared_ptr<zem::Container>> tabs;
    std::vector<QButton::Ptr> tabsIcons;
    std::vector<std::string> tabNames;
    std::shared_ptr<zem::Container> tabSelected;
    QLabel::Ptr tabTitle;
    QLabel::Ptr title;  // the popup's name at the top
    int32_t idTabSelected = -1;
    zem::Quad::Ptr line;
    float tabsX, tabsY, tabsHeight, tabTitleX, tabTitleY;
    // Left edge and width of the content area, right of the divider.
    float contentX() const;
    float contentWidth() const;

protected:
    // Sets the popup's name.
    void setTitle(const std::string& text);
};
