/*
 * Passes a recorded Facebook action on to the game as a reward for the linked account. The
 * Facebook id is first mapped to a uid; then an invite is counted, or a share code is read from
 * the picture's file name. An unknown id, kind or picture is dropped without an error.
 */
#include "web/SocialRewards.h"

#include "db/Database.h"
#include "game/GameServer.h"

namespace zem::server {

std::string SocialRewards::codeOfPicture(const std::string& picture) {
    std::string name = picture.substr(picture.rfind('/') == std::string::npos ? 0 : picture.rfind('/') + 1);
    const std::string suffix = ".png";
    // The length test must come first: for a shorter name the subtraction below would wrap around
    // and compare would throw.
    if (name.size() < 2 + suffix.size() || name[0] != 'A' ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return "";
    std::string code = name.substr(1, name.size() - 1 - suffix.size());
    // For ".../ALVL.png" the name is "ALVL.png" and the code "LVL".
    if (code.size() != 3) return "";
    for (char c : code)
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return "";
    return code;
}

std::optional<int64_t> SocialRewards::account(const std::string& facebookId) {
    auto q = db_.cached("SELECT uid FROM web_facebook WHERE fb_id = ?");
    q.bind(1, facebookId);
    if (!q.step()) return std::nullopt;
    return q.getInt(0);
}

void SocialRewards::recorded(const std::string& kind, const std::string& facebookId, const FormFields& fields) {
    auto uid = account(facebookId);
    if (!uid) return;  // a Facebook user that never signed in to the game
    if (kind == "fb_invite") {
        game_.inviteSent(*uid);
        return;
    }
    if (kind != "fb_share" && kind != "fb_feed") return;
    std::string code = codeOfPicture(fields.get("picture"));
    if (code.empty()) return;
    game_.claimShare(*uid, code, 0);
}

}  // namespace zem::server
