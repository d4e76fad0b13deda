#pragma once
#include <memory>
#include <string>
#include <vector>

#include "q/QDropDown.h"
#include "q/QToggle.h"
#include "scenes/popups/PopupTab.h"

// The settings: the account, sounds, vibrations, the language, logout, and for a guest the
// move to a Facebook account. Every change is saved at once.
//
// Opening: Popups::showSettings(), or Settings::showPopup(std::make_shared<SettingsInfo>());
class SettingsInfo : public PopupTab {
public:
    SettingsInfo();
    void onAction(const std::shared_ptr<zem::DisplayObject>& target) override;
    // Sets every text of the popup again (after a language change).
    void onSetText();
    // Language entry k (from 0) of the drop-down.
    void chooseLanguage(size_t k);
    // The language codes in the language file's order.
    static std::vector<std::string> langsID();

    QLabel::Ptr accountName, accountEmail, gameHeading, soundsLabel, vibrationsLabel, languageLabel, fbBadge;
    QToggle::Ptr sounds, vibrations;
    QDropDown::Ptr language;
    QButton::Ptr btnLogout, btnFacebook;

private:
    void fillLanguages();
    std::shared_ptr<zem::Container> tab_;
};
