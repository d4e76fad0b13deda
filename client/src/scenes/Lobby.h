#pragma once
#include "display/Container.h"
#include "display/Image.h"
#include "display/Juggler.h"
#include "events/EventDispatcher.h"
#include "q/QButton.h"
#include "q/QFramePacer.h"
#include "q/QScene.h"
#include "scenes/lobby/GameTable.h"

// Where a signed-in player chooses a game: the room families, quick play, the banners, the
// invite button and the top bar.
class Lobby : public QScene {
public:
    Lobby();

    void onCreate() override;
    void onResize() override;
    void onSetText() override;
    void onDispose() override;
    void onOver(const Target& target) override;
    void onOut() override;
    void onDown(const Target& target) override;
    void onUp(const Target& target) override;
    void onClick(const Target& target) override;

    // The picture address of a banner by its configured file name.
    // The banner picture in a language (the shown one by default).
    static std::string bannerUrl(const std::string& file, const std::string& language = "");
    // The invite dialog's preview picture on the content server.
    static std::string invitePicture();

    QButton::Ptr btnPlay;
    QButton::Ptr btnInvite;
    std::shared_ptr<GameTable> table;
    QButton::Ptr btnTable;
    zem::Container::Ptr banner, banner1;
    zem::Image::Ptr background, logo, hostess;
    double dragStart = -1;

private:
    // The layout pass on a desktop-shaped stage and on a phone (lobby/LobbyLayout.cpp).
    void layoutDesktop();
    void layoutPhone();
    // The bottom edge of the top bar's profile block, 0 without a bar.
    float barBottom() const;
    void loadBanners();
    void loadBanner(const zem::Container::Ptr& into, const std::string& file, const std::string& language);
    void onBannerLoaded(const zem::Container::Ptr& into, zem::Texture::Ptr picture);
    // A drawn frame that stood for that many nominal frames.
    void onFrame(int frames);
    void choose(int family);
    void onPlay();
    void onBanner(bool first);

    zem::Subscription familyUpdate_, frame_;
    QFramePacer framePacer_;
    zem::AnimationHandle bannerDelay_;
    std::string bannerLanguage_;  // the language of the banners asked for last
};
