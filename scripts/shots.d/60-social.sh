# The account and store stand-ins: the register form filled in, the development Facebook's
# consent dialog, the bank and the development store's purchase sheet, the chips after the
# purchase. Sourced by scripts/shots.
for size in 1024x768 1920x1080; do
  # A fresh server for each size: new accounts, and the chips start again from the first-time bonus.
  start_server
  cat >"$tmp/social-register-$size.txt" <<SCRIPT
wait-scene Welcome within 30
tap LOGIN
wait-scene Login within 10
wait 500
tap Register
wait-text Already have an account? within 10
wait 500
type Marta Quill
key tab
type marta@example.com
key tab
type secret-1
wait 300
screenshot $out/live-$size-register-filled.png
tap REGISTER
wait-scene Lobby within 30
wait 1000
screenshot $out/live-$size-registered-lobby.png
quit 0
SCRIPT
  ZEM_SAVED_LOGIN_FILE="$tmp/login-social-register-$size.json" \
    client "social-register-$size" "$size" "$tmp/social-register-$size.txt"

  cat >"$tmp/social-facebook-$size.txt" <<SCRIPT
wait-scene Welcome within 30
tap Facebook Connect
wait-text Continue as within 20
wait 1000
screenshot $out/live-$size-facebook-consent.png
tap Cancel
wait-scene Welcome within 20
wait 1000
tap Facebook Connect
wait-text Continue as Dana Tester within 20
wait 1000
tap Continue as Dana Tester
wait-scene Lobby within 30
wait-text GO TO BANK within 20
wait 1000
tap GO TO BANK
wait-text Bank within 10
wait 2500
screenshot $out/live-$size-bank.png
tap BUY
wait-text development store within 20
wait 1000
screenshot $out/live-$size-store-purchase-sheet.png
tap Buy
wait-text \$30,000 within 30
wait 1000
screenshot $out/live-$size-store-chips-arrived.png
quit 0
SCRIPT
  ZEM_SAVED_LOGIN_FILE="$tmp/login-social-facebook-$size.json" client "social-facebook-$size" "$size" "$tmp/social-facebook-$size.txt"
done
