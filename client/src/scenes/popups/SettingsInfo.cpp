/*
 * Builds the settings popup as a single tab with the account, the sound and vibration switches,
 * the language list and, for a guest, a Facebook button. The constructor places the controls with
 * mostly empty labels, then onSetText fills in the language texts and onInit selects the tab. The
 * switches write straight to Settings and save. A chosen language takes the same path and then
 * runs onSetText again, which relabels the open popup in place.
 */
#include "scenes/popups/SettingsInfo.h"

#include <algorithm>
#include <pugixml.hpp>

#include "Core.h"
#include "Screens.h"
#include "Settings.h"
#include "display/Stage.h"
#include "q/Q.h"
#include "q/QEvents.h"
#include "scenes/popups/PopupKit.h"
#include "scenes/popups/Popups.h"
#include "sfs/CUtils.h"
#include "scenes/gui/ToggleYesNo.h"
#include "ui/UiEvents.h"

using K = PopupKit;

// The ids are the names of the root's child elements, in document order. That order matters: the
// first id belongs to the text LANGUAGE1, the second to LANGUAGE2. Without a language document the
// list is empty.
std::vector<std::string> SettingsInfo::langsID() {
    std::vector<std::string> out;
    if (!Q::XML_Lang) return out;
    // Comments and text nodes are skipped, since counting them would shift the positions.
    for (auto n : Q::XML_Lang->document_element().children())
        if (n.type() == pugi::node_element) out.emplace_back(n.name());
    return out;
}

namespace {
QToggle::Ptr toggle() { return std::make_shared<ToggleYesNo>(); }
}  // namespace

SettingsInfo::SettingsInfo() {
    const bool lobby = Settings::GAME_STATE == "lobby";
    const bool web = Core::TARGET == "web";
    // A guest is known by a uid that starts with a minus sign: "-15" is a guest, "15" is not. A
    // missing player or an empty uid counts as no guest.
    const bool guest = Settings::me && !Settings::me->uid.empty() && Settings::me->uid[0] == '-';
    tab_ = zem::Container::create();
    addTab(tab_, "icon-settings-popup", "");
    const float x = contentX(), w = contentWidth();
    float y = K::u(250);
    accountName = K::label(Settings::me ? Settings::me->name : "", Settings::FONT_EXTRA_BOLD, Settings::FONT_SIZE3,
                           K::kCream, x, y);
    accountEmail = K::label(Settings::me ? Settings::me->email : "", Settings::FONT_LIGHT, Settings::FONT_SIZE4,
                            K::kMuted, x, y + K::u(60));
    tab_->addChild(accountName);
    tab_->addChild(accountEmail);
    btnLogout = K::smallRed("", 300);
    btnLogout->setPosition(x + w - btnLogout->buttonWidth(), y + K::u(10));
    // The button is created in every case and only hidden, so onSetText can label and resize it
    // without a check.
    btnLogout->setVisible(lobby && !web && !guest);
    tab_->addChild(btnLogout);
    addButton(btnLogout);

    y += K::u(170);
    gameHeading = K::label("", Settings::FONT_BOLD, Settings::FONT_SIZE3, K::kGold, x, y);
    tab_->addChild(gameHeading);
    y += K::u(80);
    soundsLabel = K::label("", Settings::FONT_LIGHT, Settings::FONT_SIZE4, K::kCream, x, y);
    sounds = toggle();
    // The stored state is set before the listener is attached, so restoring it cannot trigger a
    // save.
    sounds->setIsSelected(Settings::SOUNDS_FX);
    sounds->setPosition(x + K::u(640), y + (soundsLabel->height() - sounds->height()) / 2);
    tab_->addChild(soundsLabel);
    tab_->addChild(sounds);
    subscriptions += sounds->addEventListener(zem::UiEvents::CHANGE, [this](zem::Event&) {
        // One switch drives both sound flags, although only SOUNDS_FX is read when the popup is
        // built.
        Settings::SOUNDS_BK = Settings::SOUNDS_FX = sounds->isSelected();
        Core::saveInfo();
    });
    y += K::u(80);
    vibrationsLabel = K::label("", Settings::FONT_LIGHT, Settings::FONT_SIZE4, K::kCream, x, y);
    vibrations = toggle();
    vibrations->setIsSelected(Settings::VIBRATIONS);
    vibrations->setPosition(x + K::u(640), y + (vibrationsLabel->height() - vibrations->height()) / 2);
    vibrationsLabel->setVisible(!web);
    vibrations->setVisible(!web);
    tab_->addChild(vibrationsLabel);
    tab_->addChild(vibrations);
    subscriptions += vibrations->addEventListener(zem::UiEvents::CHANGE, [this](zem::Event&) {
        Settings::VIBRATIONS = vibrations->isSelected();
        Core::saveInfo();
    });
    // On the web the vibration row is hidden, so y stays put and the language row moves up into
    // the gap.
    if (!web) y += K::u(80);

    y += K::u(40);
    languageLabel = K::label("", Settings::FONT_LIGHT, Settings::FONT_SIZE4, K::kCream, x, y);
    auto field = Q::getTexture("background-field-form");
    auto thumb = std::make_shared<QButton>(K::u(420), field, field, field);
    thumb->setTextFormat(K::format(Settings::FONT_BOLD, Settings::FONT_SIZE4, K::kCream));
    thumb->setPaddings(K::u(24), K::u(90), 0, 0);
    language = std::make_shared<QDropDown>(thumb, field, Q::getTexture("button-arrow-up"));
    language->setType("up");
    // Thirty languages and more: the list shows six and a half rows and scrolls.
    language->setMaxHeight(6.5f * thumb->buttonHeight());
    language->setPosition(x + K::u(640), y + (languageLabel->height() - thumb->buttonHeight()) / 2);
    languageLabel->setVisible(lobby);
    language->setVisible(lobby);
    tab_->addChild(languageLabel);
    tab_->addChild(language);
    // The listener sits on the stage, so selections from other controls can arrive too; the index
    // lookup below lets only rows of this list through. Outside the lobby the list is hidden and
    // nothing is attached.
    if (lobby && Q::stage)
        subscriptions += Q::stage->addEventListener(QEvents::ON_SELECTED, [this](zem::Event& e) {
            const auto* q = QEvents::from(e);
            const auto* item = q ? q->resultAs<QRadio::Item>() : nullptr;
            if (!item) return;
            const int i = language->selected.indexOf(item->get());
            // Language rows count from 1 but ids from 0, so index 3 chooses ids[2]. Index 0 and a
            // row that is not found are ignored.
            if (i >= 1) chooseLanguage(size_t(i - 1));
        });

    // Only a guest gets these two controls; otherwise btnFacebook stays null, which onSetText and
    // onAction check for. The button can use the log-out button's area because that one is hidden
    // for guests.
    if (guest) {
        btnFacebook = K::facebook("", 620);
        btnFacebook->setPaddings(K::u(90), K::u(20), 0, 0);
        auto round = K::image("icon-facebook-round-btn");
        round->setPosition(K::u(18), (btnFacebook->buttonHeight() - round->height()) / 2);
        btnFacebook->addChild(round);
        btnFacebook->setPosition(x + w - btnFacebook->buttonWidth(), K::u(250));
        tab_->addChild(btnFacebook);
        addButton(btnFacebook);
        fbBadge =
            K::label("+" + Settings::CURRENCY + CUtils::convertNumberToCommaNumber(Settings::FIRST_TIME_BONUS_FACEBOOK),
                     Settings::FONT_BOLD, Settings::FONT_SIZE4a, 0x3A2A00);
        // The shape is measured from the label before it is added to it. It is 24 units wider and
        // 6 higher than the text and is shifted by half of each, which leaves equal margins; index
        // 0 puts it behind.
        auto shape = zem::Quad::create(fbBadge->width() + K::u(24), fbBadge->height() + K::u(6), 0xF6C744);
        shape->setPosition(-K::u(12), -K::u(3));
        fbBadge->addChildAt(shape, 0);
        // The badge sits across the button's top edge, half of its height above it.
        fbBadge->setPosition(btnFacebook->x() + btnFacebook->buttonWidth() - fbBadge->width() - K::u(20),
                             btnFacebook->y() - fbBadge->height() / 2);
        tab_->addChild(fbBadge);
    }
    setLine(K::u(140));
    // Must run before onInit: the tab was added with an empty name, and onInit shows whatever
    // tabNames[0] holds by then.
    onSetText();
    onInit(0);
}

void SettingsInfo::fillLanguages() {
    // This runs again after each language change, so the old rows are cleared first; otherwise the
    // list would grow by a full set each time.
    language->close();
    language->clearAll();
    for (int k = 1;; ++k) {
        const std::string t = Q::text("LANGUAGE" + std::to_string(k));
        // The first number without a text ends the list, so a gap in the LANGUAGE keys hides every
        // language after it.
        if (t.empty()) break;
        // Rows as tall as the shown label: each is easy to hit and the list reads like the field.
        auto b = std::make_shared<QButton>(K::u(420), nullptr, nullptr, nullptr);
        b->setSize(K::u(420), language->thumb->buttonHeight());
        b->setTouchable(true);
        language->addItem(b, t);
    }
    language->setProperties(Settings::FONT_BOLD, Settings::FONT_SIZE4, K::kCream, "left");
    const auto ids = langsID();
    auto it = std::find(ids.begin(), ids.end(), Settings::LANG);
    // A stored language that is not among the ids falls back to position 0 and shows LANGUAGE1;
    // the third id shows LANGUAGE3.
    const size_t pos = it == ids.end() ? 0 : size_t(it - ids.begin());
    language->setPrompt(Q::text("LANGUAGE" + std::to_string(pos + 1)));
}

void SettingsInfo::onSetText() {
    setTitle(K::text("POPUP_SETTINGS_TITLE"));
    // The name is stored as well as shown, because showTabs takes the title from tabNames.
    tabNames[0] = K::text("POPUP_SETTINGS_ACCOUNT");
    tabTitle->setText(tabNames[0]);
    btnLogout->setLabel(K::text("LOGOUT"));
    // A longer label widens the button to the left, so that it stays on one line.
    btnLogout->setWordWrap(false);
    // The right edge is noted before resizing and restored afterwards: with the edge at 1000 and a
    // new width of 400, x becomes 600. The width is the text plus 60 design units, but at least
    // 300.
    const float right = btnLogout->x() + btnLogout->buttonWidth();
    const float w = std::max(K::u(300), btnLogout->labelField()->textBounds().width + K::u(60));
    btnLogout->setSize(w, btnLogout->buttonHeight());
    btnLogout->setX(right - w);
    gameHeading->setText(K::text("POPUP_SETTINGS_GAME"));
    soundsLabel->setText(K::text("POPUP_SETTINGS_GAME_SOUNDS"));
    vibrationsLabel->setText(K::text("POPUP_SETTINGS_GAME_VIBRATIONS"));
    for (const auto& t : {sounds, vibrations}) {
        t->setOnText(K::text("STATS_MUTED_YES"));
        t->setOffText(K::text("STATS_MUTED_NO"));
    }
    languageLabel->setText(K::text("POPUP_SETTINGS_LANGUAGE"));
    if (btnFacebook) btnFacebook->setLabel(K::text("GUEST_BUTTON1"));
    fillLanguages();
}

void SettingsInfo::chooseLanguage(size_t k) {
    const auto ids = langsID();
    // The rows come from the LANGUAGE texts and not from these ids, so a row can lie beyond the
    // last id; choosing it changes nothing.
    if (k >= ids.size()) return;
    Settings::LANG = ids[k];
    // The language has to be switched before onSetText, which reads its texts through Q::text.
    Q::changeLanguage(Settings::LANG);
    Core::saveInfo();
    onSetText();
}

void SettingsInfo::onAction(const std::shared_ptr<zem::DisplayObject>& target) {
    // The base handles presses on the tab icon first; the buttons below belong to this popup
    // alone.
    PopupTab::onAction(target);
    if (target == btnLogout) {
        // Holds the popup until the log-out call has returned, since disposing may release the
        // last other reference.
        auto self = shared_from_this();
        dispose();
        screens().finalDoLogOut();
    } else if (target && target == btnFacebook) {
        // Set before the log-out call so that it is already in place when that runs; the plain
        // log-out above leaves it untouched.
        Settings::AUTO_STATE = "facebook";
        auto self = shared_from_this();
        dispose();
        screens().finalDoLogOut();
    }
}
