// Pictures of the table extras at 1024 x 768: the level-up popup with its stars, the chat popup
// with a few lines, a star burst over a seat, a gift in flight and the share pager open.
// Written to <build>/shots/extras-<name>.png.
#include <filesystem>

#include "ExtrasFixture.h"
#include "display/DrawList.h"
#include "display/Painter.h"
#include "display/RenderBackend.h"
#include "q/QPopupManager.h"
#include "QuietTable.h"
#include "scenes/gui/ChatStrip.h"
#include "scenes/game/extras/StarAnimation.h"
#include "scenes/game/extras/TableSideFeatures.h"
#include "scenes/game/extras/VictoryStars.h"
#include "scenes/popups/Chat.h"
#include "scenes/popups/LevelComplete.h"
#include "sfs/records/SfsIngame.h"

namespace {

// Stages moments of the table extras and saves each as a PNG for a person to look at. The set-up
// lays the floor and table pictures beneath the rest; a test then adds popups or animations, runs
// a fixed number of ticks to reach the wanted moment and calls shoot, which paints the stage into
// a draw list, renders that without a window and writes the file. The checks cover rendering and
// saving, not what the picture shows.
struct ExtrasShots : ExtrasFixture {
    std::unique_ptr<zem::RenderBackend> backend;
    zem::Container::Ptr table;

    void SetUp() override {
        ExtrasFixture::SetUp();
        Q::gameAssetsManager->enqueue("textures1024/big/background-floor-general.png");
        Q::gameAssetsManager->enqueue("textures1024/big/room-table.png");
        // The big pictures are not in the base fixture's set, and they must be loaded before
        // getTexture asks for them below.
        Q::gameAssetsManager->loadAllNow();
        table = zem::Container::create();
        for (const char* big : {"background-floor-general", "room-table"}) {
            auto img = zem::Image::create(Q::getTexture(big));
            // Only a picture that has its texture is stretched over the stage.
            if (img->texture()) {
                img->setWidth(float(Q::stageWidth));
                img->setHeight(float(Q::stageHeight));
            }
            table->addChild(img);
        }
        // Index 0 keeps the table below whatever else the root holds, popups included.
        Q::root->addChildAt(table, 0);
    }
    std::string shoot(const std::string& name) {
        const int w = 1024, h = 768;
        // Made on the first shot and kept for later ones in the same test.
        if (!backend) backend = zem::RenderBackend::createHeadless(w, h);
        EXPECT_TRUE(backend);
        // EXPECT only records the failure and goes on, so this return is what keeps a null backend
        // from being used.
        if (!backend) return "";
        zem::DrawList list;
        zem::Painter::paint(*stage, list, w, h, 0x0B2E17FF);
        zem::Bitmap frame = backend->renderToBitmap(list);
        EXPECT_EQ(frame.width(), w);
        const std::string dir = std::string(ZEM_BINARY_DIR) + "/shots";
        std::filesystem::create_directories(dir);
        const std::string path = dir + "/extras-" + name + ".png";
        EXPECT_TRUE(frame.savePng(path)) << path;
        return path;
    }
    // A seat-sized frame standing for a seat at (x, y).
    zem::DisplayObject::Ptr seatAt(float x, float y) {
        auto s = zem::Quad::create(110, 70, 0x3A2418);
        s->setAlpha(0.8f);
        // The position is the top left corner, so half of 110 by 70 is taken off: a seat at (300,
        // 300) has its frame at (245, 265).
        s->setPosition(x - 55, y - 35);
        table->addChild(s);
        return s;
    }
};

TEST_F(ExtrasShots, LevelUpPopupWithItsStars) {
    Fbsocial::loginWithFacebook = true;
    Settings::CURRENCY = "$";
    auto p = std::make_shared<LevelComplete>(12, 25000);
    QPopupManager::showPopup(p);
    // Ticks and frames alternate, so work done per frame also runs along the way to the 220th
    // step.
    for (int i = 0; i < 220; ++i) {
        ticks(1);
        frame();
    }
    shoot("level-up");
}

TEST_F(ExtrasShots, ChatPopupWithLines) {
    auto strip = ChatStrip::create();
    table->addChild(strip);
    strip->layoutStrip(200, 690, 450, 60);
    strip->chatMessage("Ana", "good luck everybody!");
    strip->chatMessage("Bogdan", "&#60;b&#62;nice&#60;/b&#62; hand, 100&#37; bluff");
    strip->chatMessage("Mia", "thanks :)");
    strip->chatMessage("Radu", "one more and I'm off to bed");
    // No TableChat takes part here: the strip is filled by direct calls, and the popup gets its
    // history by hand.
    auto chat = std::make_shared<Chat>(strip->history(), strip->imgBtnChat);
    QPopupManager::showPopup(chat, Chat::showAt());
    ticks(100);
    frame();
    chat->input->setText("see you tomorr");
    auto line = std::make_shared<SfsIngameChat>();
    line->uid = 9;
    line->username = "Ioana";
    line->mess = "gg";
    // This line arrives while the popup is open and the input holds unsent text, so the picture
    // shows both.
    CEvent::dispatch<SfsIngameChat>(*stage, CEvent::SFS_INGAME_CHAT, line);
    frame();
    shoot("chat");
}

TEST_F(ExtrasShots, StarBurstOverAWinningSeat) {
    seatAt(300, 300);
    seatAt(700, 300);
    auto a = VictoryStars::create();
    a->setPosition(300, 300);
    table->addChild(a);
    // Gives the first burst a head start: at the shot it is 170 ticks old and the second 110, two
    // stages in one picture.
    ticks(60);
    auto b = VictoryStars::create();
    b->setPosition(700, 300);
    table->addChild(b);
    auto star = StarAnimation::create(false);
    // The top right corner of the first seat's frame: 300 + 55 and 300 - 35.
    star->setPosition(355, 265);
    table->addChild(star);
    star->play();
    ticks(110);
    shoot("victory-stars");
}

TEST_F(ExtrasShots, GiftInFlightAndTheSharePagerOpen) {
    std::array<std::shared_ptr<Player>, 10> seats{};
    for (int s : {1, 4}) {
        seats[size_t(s)] = std::make_shared<Player>();
        seats[size_t(s)]->sit = true;
    }
    // Two seats, 1 and 4, on the shot's table.
    struct TwoSeats : QuietTable {
        // A reference, so the array must outlive the hooks; it is declared before them.
        std::array<std::shared_ptr<Player>, 10>& seats;
        zem::Container::Ptr table;
        TwoSeats(std::array<std::shared_ptr<Player>, 10>& s, zem::Container::Ptr t) : seats(s), table(std::move(t)) {}
        std::shared_ptr<Player> record(int32_t s) override { return seats[size_t(s)]; }
        // Seat 1 is on the left and any other number on the right, which is enough for seats 1 and
        // 4.
        zem::Point seatCentre(int32_t s) override { return zem::Point{s == 1 ? 200.f : 800.f, 250.f}; }
        zem::Point giftSlot(int32_t s) override { return zem::Point{s == 1 ? 250.f : 850.f, 300.f}; }
        std::shared_ptr<zem::Container> layer() override { return table; }
    } hooks(seats, table);
    seatAt(200, 250);
    seatAt(800, 250);
    TableSideFeatures side(hooks);
    auto pic = Q::getTexture("victory_star");
    // Starts the flight directly with a texture at hand, skipping the purchase message and the
    // picture load.
    side.giftFlights.onGiftLoaded(1, 4, "star", pic);
    ticks(45);
    Settings::CURRENCY = "$";
    side.showNotifications({{"PL1", 500, 1}, {"WCM", 250, 2}});
    // The gift has flown 45 + 30 = 75 ticks at the shot, short of the roughly 101 a flight takes
    // to land.
    ticks(30);
    shoot("gift-and-pager");
}

}  // namespace
