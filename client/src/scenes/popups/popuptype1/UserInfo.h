#pragma once
#include <memory>
#include <string>

#include "display/Image.h"
#include "q/QProgressBar.h"
#include "Player.h"
#include "scenes/popups/PopupTab.h"
#include "time/TimerService.h"

// The profile's header over the tabs: avatar, gift, name, funds, and for the local player
// the Zem amount and the level bar; the level block with the nearest level name.
class UserInfo : public PopupTab {
public:
    explicit UserInfo(std::shared_ptr<Player> player);

    // The player's gift (after 0.5 s), or a named item picture, in the header.
    void loadGift();
    void loadGift2(const std::string& picture);
    // The text "LEVELNAME" + a for the highest a from levelID down to 1 that has one.
    static std::string levelName(int32_t levelID);
    bool isMe() const;

    std::shared_ptr<Player> player;
    zem::Image::Ptr avatar, avatarFrame, gift;
    QLabel::Ptr nameLabel, fundsLabel, zemLabel, levelLabel, levelNumber;
    QProgressBar::Ptr levelBar;
    std::shared_ptr<zem::Container> header;

protected:
    void showGift(zem::Texture::Ptr texture);
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    zem::TimerHandle giftTimer_;
};
