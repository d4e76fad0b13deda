# Every popup and tab the lobby opens, in the real client against a fresh server: a registered
# player (bank, profile, shop, leaderboard, settings, the free-bonus notice, the table's report
# form) and a guest (the guest notice, the guest's settings). Sourced by scripts/shots.
for size in 1024x768 1600x800; do
  p="$out/popups-$size"
  user="shots${size/x/_}"
  cat >"$tmp/popups-$size.txt" <<SCRIPT
wait-scene Welcome within 30
tap LOGIN
wait-scene Login within 10
tap Register
wait-text Already have an account? within 5
type $user
key tab
type $user@example.org
key tab
type secret-pass-1
tap REGISTER
wait-scene Lobby within 30
# A new account's daily bonus waits in the bank: the notice leads there.
wait-text GO TO BANK within 10
wait 1000
screenshot $p-notice-free-bonus.png
tap GO TO BANK
wait-text Bank within 5
wait 1500
screenshot $p-bank-chips.png
tap icon-zem-popup
wait 1000
screenshot $p-bank-zem.png
tap popup-close
wait-gone popup-close within 5
# The profile from the top bar's profile block, with its three tabs and three sub-tabs.
tap middle
wait-text Statistics within 5
wait 1500
screenshot $p-profile-stats.png
tap icon-achievements-popup
wait 2500
screenshot $p-profile-achievements.png
tap Silver
wait 2500
screenshot $p-profile-achievements-silver.png
tap Gold
wait 2500
screenshot $p-profile-achievements-gold.png
tap icon-items-popup
wait 2000
screenshot $p-profile-items.png
tap popup-close
wait-gone popup-close within 5
# The shop, category by category.
tap btnShop
wait-text Shop within 5
wait 2000
screenshot $p-shop-0.png
tap icon-fun-popup
wait 2000
screenshot $p-shop-1.png
tap icon-drinks-popup
wait 2000
screenshot $p-shop-2.png
tap icon-smoke-popup
wait 2000
screenshot $p-shop-3.png
tap icon-food-popup
wait 2000
screenshot $p-shop-4.png
tap icon-halloween-popup
wait 2000
screenshot $p-shop-5.png
tap popup-close
wait-gone popup-close within 5
# The leaderboard: two periods, two lists each.
tap btnLeaderboards
wait-text Leaderboard within 5
wait 1500
screenshot $p-top-alltime-mine.png
tap Top players
wait 1500
screenshot $p-top-alltime-top.png
tap icon-monthly-popup
wait 1500
screenshot $p-top-month-mine.png
tap Top players
wait 1500
screenshot $p-top-month-top.png
tap popup-close
wait-gone popup-close within 5
# The settings, and its language list opened.
tap btnSettings
wait-text Settings within 5
wait 1000
screenshot $p-settings.png
tap English
wait-text Español within 5
wait 300
screenshot $p-settings-language.png
tap English
tap popup-close
wait-gone popup-close within 5
# At a table: the report form behind the bug button.
tap PLAY NOW
wait-scene Game within 30
wait 3000
tap btnBug
wait-text Report a problem within 10
wait 1000
screenshot $p-report.png
tap popup-close
wait 500
quit 0
SCRIPT
  client "popups-$size" "$size" "$tmp/popups-$size.txt"
  cat >"$tmp/popups-guest-$size.txt" <<SCRIPT
wait-scene Welcome within 30
tap PLAY AS GUEST
wait-scene Lobby within 30
wait-text COLLECT within 10
wait 1000
screenshot $p-notice-first-time.png
tap COLLECT
wait-gone COLLECT within 5
# What a guest may not open shows the guest notice instead.
tap btnShop
wait-text CONNECT WITH FACEBOOK within 5
wait 1000
screenshot $p-notice-guest.png
tap popup-close
wait-gone popup-close within 5
tap btnSettings
wait-text Settings within 5
wait 1000
screenshot $p-settings-guest.png
tap popup-close
wait 500
quit 0
SCRIPT
  client "popups-guest-$size" "$size" "$tmp/popups-guest-$size.txt"
done
