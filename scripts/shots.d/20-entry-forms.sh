# The loading screens, the welcome screen, the three account forms reached through their links,
# and the lobby with the room list pulled in on the phone size. Sourced by scripts/shots.
for size in 1024x768 1280x900 1920x1080 1600x800; do
  cat >"$tmp/forms-$size.txt" <<SCRIPT
wait-scene Preloader within 30
screenshot $out/forms-$size-preloader-start.png
wait-scene Welcome within 30
screenshot $out/forms-$size-welcome.png
tap LOGIN
wait-scene Login within 10
assert-text Forgot your password?
screenshot $out/forms-$size-login.png
tap Forgot your password?
wait-text Have you remember it? within 5
screenshot $out/forms-$size-reset.png
tap Have you remember it?
wait-text Forgot your password? within 5
tap Register
wait-text Already have an account? within 5
screenshot $out/forms-$size-register.png
tap Already have an account?
wait-text Forgot your password? within 5
tap Go to login screen
wait-scene Welcome within 10
screenshot $out/forms-$size-welcome-again.png
quit 0
SCRIPT
  client "forms-$size" "$size" "$tmp/forms-$size.txt"
  # The guest path: the connecting overlay, the lobby, and the loading screen while the table's
  # art loads: one file a frame, twelve files, so the bar is on its way a few frames in.
  cat >"$tmp/lobby-$size.txt" <<SCRIPT
wait-scene Welcome within 30
tap PLAY AS GUEST
wait-scene Preloading within 10
screenshot $out/forms-$size-preloading-overlay.png
wait-scene Lobby within 30
# The welcome-gift notice opens with the lobby; it takes taps once it has grown in.
wait-text COLLECT within 10
wait 1000
tap COLLECT
wait-gone COLLECT within 5
wait 1500
screenshot $out/forms-$size-lobby.png
SCRIPT
  if [ "$size" = 1600x800 ]; then
    # The phone size: the room list waits off the left edge behind its pull tab.
    cat >>"$tmp/lobby-$size.txt" <<SCRIPT
tap btnTable
wait 1500
screenshot $out/forms-$size-lobby-list-in.png
SCRIPT
  fi
  cat >>"$tmp/lobby-$size.txt" <<SCRIPT
tap PLAY NOW
wait-scene Preloader within 10
screenshot $out/forms-$size-preloader-table-load-start.png
wait 100
screenshot $out/forms-$size-preloader-table-load.png
wait-scene Game within 30
quit 0
SCRIPT
  client "lobby-$size" "$size" "$tmp/lobby-$size.txt"
done
