/*
 * Lays out a popup with a column of tab icons and shows one tab's container at a time. Adding a
 * tab extends three parallel vectors, so one index stands for its container, icon and name. onInit
 * then places the icons and can select a first tab; later, a press on an icon arrives in onAction
 * and leads to showTabs. Tabs have to be added before onInit, because it places only the icons
 * present by then.
 */
#include "scenes/popups/PopupTab.h"

#include "Settings.h"
#include "q/Q.h"
#include "q/tween/QTweenManager.h"
#include "scenes/popups/PopupKit.h"

using K = PopupKit;

PopupTab::PopupTab(int32_t background, double height)
    : QPopup(background, height),
      tabsX(K::u(70)),
      tabsY(K::u(230)),
      tabsHeight(K::u(150)),
      tabTitleX(K::u(300)),
      tabTitleY(K::u(150)) {
    title = K::boxLabel("", Settings::FONT_EXTRA_BOLD, Settings::FONT_SIZE2a, K::kGold, bk->width(),
                        zem::TextAlign::Center, 0, K::u(40));
    addChild(title);

    tabSelected = zem::Container::create();
    auto band = K::image("tab-background-popup");
    band->setWidth(K::u(230));
    band->setHeight(tabsHeight * 0.9f);
    band->setAlpha(0.55f);
    // Band and marker are centred on the container's own zero line, so showTabs only has to move
    // the container to the middle of an icon.
    band->setPosition(0, -band->height() / 2);
    tabSelected->addChild(band);
    auto marker = K::image("tab-indicator-popup");
    marker->setPosition(K::u(230) - marker->width(), -marker->height() / 2);
    tabSelected->addChild(marker);
    tabSelected->setVisible(false);
    tabSelected->setTouchable(false);
    addChild(tabSelected);

    tabTitle = K::label("", Settings::FONT_BOLD, Settings::FONT_SIZE3, K::kCream);
    tabTitle->setVisible(false);
    addChild(tabTitle);

    // The floor of one stage unit keeps the divider from getting thinner at small scales; its
    // height here is a placeholder until setLine.
    line = zem::Quad::create(std::max(1.0f, K::u(3)), 1, 0x000000);
    line->setAlpha(0.35f);
    line->setTouchable(false);
    addChild(line);
    setLine(K::u(140));
}

float PopupTab::contentX() const { return K::u(280); }
float PopupTab::contentWidth() const { return bk->width() - contentX() - K::u(60); }

void PopupTab::setTitle(const std::string& text) { title->setText(text); }

void PopupTab::addTab(const std::shared_ptr<zem::Container>& tab, const std::string& icon, const std::string& name,
                      bool visible) {
    tabs.push_back(tab);
    tab->setVisible(false);
    addChild(tab);
    auto b = K::iconButton(icon);
    b->setVisible(visible);
    tabsIcons.push_back(b);
    tabNames.push_back(name);
    addChild(b);
    addButton(b);
}

void PopupTab::onInit(int32_t tab) {
    for (size_t k = 0; k < tabsIcons.size(); ++k) {
        auto& icon = tabsIcons[k];
        // Centres the icon across a 150-unit column, with its middle at tabsY + k * tabsHeight:
        // 230, 380, 530 design units with the default fields. A hidden icon still takes up its
        // slot.
        icon->setPosition(tabsX + (K::u(150) - icon->width()) / 2, tabsY + float(k) * tabsHeight - icon->height() / 2);
    }
    // Keeps the highlight below the icons and tab containers, which were added after the divider.
    setChildIndex(tabSelected.get(), getChildIndex(line.get()));
    tabTitle->setPosition(tabTitleX, tabTitleY);
    tabTitle->setVisible(true);
    if (tab != -1) showTabs(tab);
}

void PopupTab::showTabs(int32_t tab, bool direct) {
    // An index out of range leaves the current selection as it is.
    if (tab < 0 || size_t(tab) >= tabs.size()) return;
    for (size_t k = 0; k < tabsIcons.size(); ++k) {
        tabsIcons[k]->setTouchable(int32_t(k) != tab);
        tabs[k]->setVisible(int32_t(k) == tab);
    }
    tabTitle->setText(tabNames[size_t(tab)]);
    const auto& icon = tabsIcons[size_t(tab)];
    const float y = icon->y() + icon->height() / 2;
    // On the first selection the indicator has no earlier place to glide from, so it is set down
    // directly.
    const bool wasHidden = !tabSelected->visible();
    tabSelected->setVisible(true);
    tabSelected->setX(tabsX - K::u(40));
    // A glide still running towards an earlier tab would go on changing y, so it is removed first.
    QTweenManager::removeTweenOf(tabSelected.get());
    if (direct || wasHidden) {
        tabSelected->setY(y);
    } else {
        QTweenOptions o;
        o.to("y", y);
        QTweenManager::addTween(tabSelected, 0.05, o);
    }
    idTabSelected = tab;
}

void PopupTab::setLine(float y) {
    line->setPosition(K::u(250), y);
    // Ends 40 design units above the bottom edge, and stays at least one unit high when y is close
    // to it.
    line->setHeight(std::max(1.0f, bk->height() - y - K::u(40)));
}

void PopupTab::onAction(const std::shared_ptr<zem::DisplayObject>& target) {
    for (size_t k = 0; k < tabsIcons.size(); ++k) {
        if (tabsIcons[k] == target) {
            showTabs(int32_t(k));
            return;
        }
    }
}
