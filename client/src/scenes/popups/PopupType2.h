#pragma once
#include <string>
#include <utility>

#include "display/Image.h"
#include "display/Texture.h"
#include "q/QPopup.h"
#include "scenes/popups/PopupKit.h"

// The simple notice: an icon at the left; a title, a subtitle and a justified wrapping text at
// the right; one action button at the bottom. 1200 design pixels wide, as high as given (620
// when -1).
class PopupType2 : public QPopup {
public:
    PopupType2(zem::Texture::Ptr icon, const std::string& title, const std::string& subtitle,
               const std::string& content, QButton::Ptr actionButton, const std::string& actionLabel,
               double height = -1);

    // The language text of key with "[%d]" replaced by the currency and the plain amount, cut
    // at its first line break: the title, and everything after it (empty without a break).
    static std::pair<std::string, std::string> noticeTexts(const std::string& key, double amount);
    // The action button was pressed; the base closes.
    virtual void onActionButton();
    void onAction(const std::shared_ptr<zem::DisplayObject>& target) override;

    zem::Image::Ptr icon;
    QLabel::Ptr titleLabel, subtitleLabel, contentLabel;
    QButton::Ptr actionButton;
};
