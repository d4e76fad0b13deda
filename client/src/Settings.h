#pragma once
#include <any>
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "display/ColorMatrixFilter.h"
#include "display/Texture.h"
#include "http/HttpTransport.h"
#include "Player.h"
#include "sfs/CClient.h"
#include "sfs/CShop.h"
#include "sfs/records/CItem.h"
#include "sfs/records/CRoom.h"

class QGenerator;
class QPopup;
namespace zem {
class AssetManager;
class Bitmap;
class Device;
class PictureLoader;
class SoundChannel;
}  // namespace zem

// The state of the running session and the helpers many screens share: the local player, the
// room families, shop and inventory, configuration values, the flags of the start-up flow,
// amount formatting, the join-table flow, error texts, picture addresses, experience and level
// updates, sound switches, screen classification, share titles and the guest checks.
class Settings {
public:
    // Hands a loaded picture (or the default gift texture) to the one who asked.
    using PictureCallback = std::function<void(const std::any& context, zem::Texture::Ptr picture, bool isDefault)>;

    // Session state.
    static std::unique_ptr<CClient> cClient;
    static std::shared_ptr<Player> me;
    static std::string LANG;
    static bool SOUNDS_BK, SOUNDS_FX, VIBRATIONS;
    static std::string RATE;
    static bool DEBUG_MODE;
    static std::string V_ZEM, ZEM_TOK, ZEM_LOC, ZEM_TRACKING;
    static double FIRST_TIME_BONUS, FIRST_TIME_BONUS_FACEBOOK;
    static std::string CDN_URL, FB_APP_URL, ITEMS_PATH, REPORT_LINK;
    static std::string BANNER_LINK, BANNER_CLICK, BANNER_TARGET, BANNER_PARAM;
    static std::string PH_BANNER_LINK, PH_BANNER_CLICK, PH_BANNER_TARGET, PH_BANNER_PARAM;
    static std::string CURRENCY;
    static std::vector<CRoomType> LOBBY_ROOMS;
    static CShop SHOP;
    static std::vector<int32_t> ITEMS, ITEMS_GARBAGE;
    // The bank's offers as the session last sent them (the bank popup shows them as its lists).
    static inline std::vector<COfferZem> OFFERS_ZEM;
    static inline std::vector<COfferChips> OFFERS_CHIPS;
    static std::vector<CCollectable> COLLECTIONS;
    static bool IS_PROCESSING;
    static int32_t SELECTED_ROOM;
    static std::string GAME_STATE;
    static std::string ROOM_ID;
    static double ROOM_TAX;
    static bool FIRST_TIME_ACCOUNT;
    static std::string AUTO_STATE;
    static bool firstTime;
    static bool FIRST_TIME;
    static bool reoppenedChat;
    static std::string CHAT_INPUT;
    static std::map<std::string, bool> idChat;
    static std::shared_ptr<zem::ColorMatrixFilter> filter2;
    static int32_t dpi;

    // Font sizes: base size times the asset scale factor, set by onInit.
    static int32_t FONT_SIZE02, FONT_SIZE01, FONT_SIZE1, FONT_SIZE2, FONT_SIZE2a, FONT_SIZE3, FONT_SIZE4, FONT_SIZE4a,
        FONT_SIZE5, FONT_SIZE6;
    static constexpr const char* FONT_LIGHT = "OpenSans";
    static constexpr const char* FONT_BOLD = "OpenSansBold";
    static constexpr const char* FONT_EXTRA_BOLD = "OpenSansExtraBold";

    // Constant tables of the table and the lobby.
    static constexpr std::array<int32_t, 10> playersXPositions{10, 58, 105, 155, 205, 250, 205, 155, 105, 58};
    static constexpr std::array<int32_t, 10> playersYPositions{150, 55, 30, 30, 55, 150, 260, 280, 280, 260};
    static constexpr std::array<const char*, 3> COINS{"icon-chip-grayscale", "icon-chip-red", "icon-chips-small"};
    static constexpr std::array<const char*, 2> TOURNAMETS_PICS{"logo-tournament-daily", "logo-tournament-king-zem"};
    static std::unique_ptr<QGenerator> star_animation_generator;

    // The pre-selected "check or fold" of the table's automatic buttons (the seat changes
    // themselves are SeatChange and PlayerAction values).
    static constexpr const char* GAME_STATE_CHECK_FOLD = "check_fold";

    // Platform services the helpers use; set by the application (tests set fakes).
    static zem::Device* device;
    static zem::PictureLoader* pictures;

    // Once per run, at the first completion of the lobby resources.
    static void onInit();
    // Starts a session: the saved login on the phones, a direct connection on the web.
    static void reset();
    static void directConnect(const std::string& userId, const std::string& token);
    // "$1.5K", "$2M", "$999", "-$2.5K".
    static std::string getSum(double amount);
    static void startGame();
    static void onLobbyInfoReceived(const zem::Event& e);
    static void onJoinGame(const zem::Event& e);
    // The language text "ERROR_" + id, or "Unkown Error :: " + id when there is none.
    static std::string getError(const std::string& id);
    static void showPopup(const std::shared_ptr<QPopup>& popup, bool flag = false);
    static void loadItem(const std::string& picture, std::any context, PictureCallback callback);
    static void loadAch(std::any context, const std::string& code, PictureCallback callback);
    // The picture addresses loadItem and loadAch ask for.
    static std::string itemUrl(const std::string& picture);
    static std::string achievementUrl(const std::string& code);
    static void populateProfile(Player& player, const CProfile& profile);
    static void updateLevel(Player& player, int32_t level);
    static void updateExp(Player& player, double current, double needed);
    static void animateExpBar();
    // Plays a sound of the store while sound effects are on; nullptr otherwise.
    static std::shared_ptr<zem::SoundChannel> setFkSound(zem::AssetManager* store, const std::string& sound,
                                                         double start = 0, int loops = 0);
    static void setVibrations();
    static void loadGift(const Player& player, PictureCallback callback);
    static bool isMobile();
    // Same rule for a given screen (tests, layout).
    static bool isMobile(double stageWidth, double stageHeight, double dotsPerInch);
    // The stage as drawn, at its size times scale; empty without a window or offscreen surface.
    static zem::Bitmap takeScreenshot(float scale = 1);
    static std::string getShareTitle(const std::string& code, int32_t level);
    static double checkFreeBonus();
    static bool checkGuest();

    // Back to the defaults, for tests.
    static void resetState();
};
