#pragma once
#include "web/FormFields.h"

#include <cstdint>
#include <optional>
#include <string>

namespace zem::server {

class Database;
class GameServer;

// Turns what the development Facebook records into game rewards for the linked account: an
// achievement share (picture ".../A<code>.png") or a level-up feed post (".../ALVL.png") claims
// its share bonus, an app invite counts towards the invitation achievements.
class SocialRewards {
public:
    SocialRewards(Database& db, GameServer& game) : db_(db), game_(game) {}
    void recorded(const std::string& kind, const std::string& facebookId, const FormFields& fields);
    // The share code named by a share picture address: the achievement code, "LVL", or empty.
    static std::string codeOfPicture(const std::string& picture);

private:
    std::optional<int64_t> account(const std::string& facebookId);
    Database& db_;
    GameServer& game_;
};

}  // namespace zem::server
