// The popups against a real zem-server on a loopback port: a guest session over the zone
// socket, the shop's purchase, the leaderboard's lists and the game report's upload.
#include <gtest/gtest.h>

#include "ClientScenes.h"
#include "ServedPictures.h"
#include "support/ClientFixture.h"
#include "support/ServerProcess.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include <pugixml.hpp>

#include "Core.h"
#include "Settings.h"
#include "display/Juggler.h"
#include "display/Stage.h"
#include "http/CurlTransport.h"
#include "http/HttpClient.h"
#include "net/WsZoneClient.h"
#include "q/Q.h"
#include "q/QPopup.h"
#include "q/QPopupManager.h"
#include "q/QServices.h"
#include "q/tween/QTweenManager.h"
#include "scenes/popups/Bank.h"
#include "scenes/popups/PopupKit.h"
#include "scenes/popups/Popups.h"
#include "scenes/popups/Report.h"
#include "scenes/popups/Shop.h"
#include "scenes/popups/Top.h"
#include "sfs/CDef.h"
#include "storage/Preferences.h"
#include "time/Clock.h"
#include "time/TimerService.h"

namespace fs = std::filesystem;

namespace {
const std::string kServer = zemtest::ServerProcess::binary();

// zem-server on a free port with no simulated players.
class Server : public zemtest::ServerProcess {
public:
    // The base is built first, so its port() can be read here. The copy has the same name as the
    // method and hides it, which is why the initialiser spells out ServerProcess::port().
    explicit Server(const std::string& data) : ServerProcess(data, 0, {"--sims", "0"}), port(ServerProcess::port()) {}
    const int port;
};
}  // namespace

class PopupServerTest : public ClientFixture {
protected:
    void SetUp() override {
        ClientFixture::SetUp();
        passScreensOn({"showNormalError", "showGuestPopup", "closeShop", "closeBank", "closeProfile"});
        // A skip leaves SetUp at once and the test body doesn't run, but TearDown still does, with
        // dir empty and no server created.
        if (!fs::exists(kServer)) GTEST_SKIP() << "zem-server is not built";
        // The process id keeps test processes running side by side out of each other's data. The
        // directory is emptied first because an earlier run may have had the same id.
        dir = fs::path(::testing::TempDir()) / ("popups-server-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        server = std::make_unique<Server>((dir / "server").string());
        ASSERT_GT(server->port, 0);
        CoreServices s;
        s.timers = &timers;
        s.preferences = &prefs;
        // A real socket client: its traffic moves only while something calls poll(), which here
        // means inside until().
        s.zoneClients = [] { return std::make_unique<zem::net::WsZoneClient>(); };
        ClientScenes::registerAll();
        Core::start(s);
        Q::BIG_RESOLUTION = 9999;
        Q::DESIGN_RESOLUTION = {2048, 1536};
        QPlatform p;
        p.stage = stage;
        p.juggler = &juggler;
        p.timers = &timers;
        p.assetsDir = ZEM_ART_DIR;
        Q::start(p, Core::host());
        QServices::timers = &timers;
        QServices::http = &http;
        auto doc = std::make_shared<pugi::xml_document>();
        doc->load_file(ZEM_LANG_FILE);
        Q::XML_Lang = doc;
        Q::LANG = Settings::LANG = "En";
        Settings::onInit();
        // One port serves both sides: reports go to it over HTTP, and further down the zone
        // connection uses the same number.
        Settings::REPORT_LINK = "http://127.0.0.1:" + std::to_string(server->port) + "/report/";
        pictures.onItem = [](const std::string&, PopupKit::Picture done) {
            done(zem::Texture::solid(64, 64, 0x808080FF));
        };
        pictures.onAvatar = [](const std::string&, PopupKit::Picture) {};
        PopupKit::usePictures(&pictures);
        Core::registerHandlers(*stage);
        // The address has to be in place before doConnect() below, as the port is known only once
        // the server runs.
        CDef::SFS_IP = "127.0.0.1";
        CDef::SFS_PORT = server->port;
        Core::initClient(stage.get());
        Settings::cClient->setValues("0", "0");
        Settings::cClient->doConnect();
        // The player's uid and the shop catalogue both come from the server after connecting.
        // Waiting for the two together lets a test read either one straight away.
        ASSERT_TRUE(until([] {
            return Settings::me && !Settings::me->uid.empty() && !Settings::SHOP.categories.empty();
        })) << "no session from the server";
    }
    void TearDown() override {
        ClientFixture::TearDown();
        // With an error_code, remove_all reports a failure instead of throwing, so files that
        // can't be removed don't fail a test.
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
    // Runs the loop (socket, HTTP, timers in steps of 10 ms, tweens) until done() or 10 s.
    bool until(const std::function<bool()>& done, int seconds = 10) {
        // The limit is real time, but the timers follow the manual clock, which gains 10 ms per
        // pass while the pass sleeps only 2 ms. Timers can therefore run up to five times faster
        // than the wall clock: 10 s allow at most about 5000 passes, or 50 s of timer time. done()
        // is asked after the pumping, so a condition that already holds still costs one pass.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (std::chrono::steady_clock::now() < end) {
            if (Settings::cClient) Settings::cClient->poll();
            http.poll();
            clock.advance(10);
            timers.update();
            QTweenManager::onUpdate();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }

    fs::path dir;
    std::unique_ptr<Server> server;
    ServedPictures pictures;
    zem::ManualClock clock;
    zem::TimerService timers{clock};
    zem::Juggler juggler;
    std::shared_ptr<zem::Stage> stage = zem::Stage::create(1024, 768);
    zem::MemoryPreferences prefs;
    zem::CurlTransport transport;
    zem::HttpClient http{transport};
};

TEST_F(PopupServerTest, BuyingFromTheLobbyChangesBalanceAndInventoryAndTheLeaderboardArrives) {
    Settings::GAME_STATE = "lobby";
    // The cheapest chip item of the catalogue.
    const CItem* cheapest = nullptr;
    // Items priced in zem are left out, and on equal prices the first one wins. The pointer is
    // borrowed from the catalogue, which must stay in place until the end of the test, where the
    // price is read again.
    for (const auto& i : Settings::SHOP.allItems())
        if (i->zem == 0 && i->cash > 0 && (!cheapest || i->cash < cheapest->cash)) cheapest = i.get();
    ASSERT_TRUE(cheapest);
    ASSERT_GE(Settings::me->my_total_funds, cheapest->cash);
    const double before = Settings::me->my_total_funds;
    const int32_t id = cheapest->id;
    const bool permanent = cheapest->permanent == 1;
    int tab = 0;
    // The shop takes the position of the category, not its number: with categories {4, 7, 9}, an
    // item of category 7 opens tab 1.
    for (size_t k = 0; k < Settings::SHOP.categories.size(); ++k)
        if (Settings::SHOP.categories[k] == cheapest->category) tab = int(k);
    auto shop = std::make_shared<Shop>(Settings::me, nullptr, tab);
    QPopupManager::showPopup(shop);
    // The tiles may not be there as soon as the popup opens, so the wait ends only once the wanted
    // item is among them.
    ASSERT_TRUE(until([&] {
        for (const auto& l : shop->items)
            if (l.item->id == id) return true;
        return false;
    }));
    // selectItem() takes the position in the shop's list, so the id is first turned into an index.
    for (size_t i = 0; i < shop->items.size(); ++i)
        if (shop->items[i].item->id == id) shop->selectItem(int32_t(i));
    shop->onAction(shop->btnBuy);
    // The flag is raised as soon as the purchase is sent and must be down again once the reply has
    // closed the shop.
    EXPECT_TRUE(Settings::IS_PROCESSING);
    ASSERT_TRUE(until([&] { return shop->disposed(); })) << "the purchase reply closes the shop";
    EXPECT_FALSE(Settings::IS_PROCESSING);
    EXPECT_DOUBLE_EQ(Settings::me->my_total_funds, before - cheapest->cash);
    // A bought item goes to one of two lists depending on whether it is permanent, so the check
    // has to follow the same split.
    const auto& list = permanent ? Settings::ITEMS : Settings::ITEMS_GARBAGE;
    EXPECT_NE(std::find(list.begin(), list.end(), id), list.end());

    auto top = std::make_shared<Top>();
    QPopupManager::showPopup(top);
    ASSERT_TRUE(until([&] { return top->received && !top->rows.empty(); }));
    bool mine = false;
    for (const auto& r : top->rows) mine = mine || r.highlighted;
    EXPECT_TRUE(mine) << "the user list holds the local player's row";
}

TEST_F(PopupServerTest, AGameReportIsStoredWithItsPicture) {
    auto report = std::make_shared<Report>(zem::Bitmap(16, 12, 0x204060FF));
    QPopupManager::showPopup(report);
    // The text holds & and ?, which have a meaning of their own in a URL, so it exercises more
    // than plain words would.
    report->input->setText("table froze & chips? gone");
    report->submit();
    ASSERT_TRUE(until([&] { return report->disposed(); }));
    // The popup closing and the file appearing are waited for separately, since the server writes
    // in its own process. The existence check comes first because the directory iterator throws on
    // a missing path.
    ASSERT_TRUE(until([&] {
        if (!fs::exists(dir / "server")) return false;
        for (const auto& e : fs::recursive_directory_iterator(dir / "server"))
            if (e.path().extension() == ".png") return true;
        return false;
    })) << "the server keeps the screenshot";
}
