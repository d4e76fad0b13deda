# The hand history in the real client against a fresh server, at a desktop and a phone size: a
# guest plays a hand, opens its replay from the table's button, then the list, the bankroll
# graph and a replay from the profile in the lobby. Sourced by scripts/shots.
for size in 1024x768 1600x800; do
  start_server
  p="$out/history-live-$size"
  cat >"$tmp/history-$size.txt" <<SCRIPT
wait-scene Welcome within 30
tap PLAY AS GUEST
wait-scene Lobby within 30
wait 1500
tap COLLECT within 10
wait 1000
tap PLAY NOW
wait-scene Game within 30
tap btnFoldAuto within 120
wait-text WINNER within 240
wait 3000
tap btnHistory
locate replayer within 10
tap button-replay-forward
tap button-replay-forward
tap button-replay-forward
wait 2000
screenshot $p-1-table-replay.png
tap popup-close
wait 500
tap popup-close
wait 500
# Seated: the back button stands up first, then leaves.
tap BACK
wait 1500
tap BACK
wait-scene Lobby within 60
wait 1500
tap middle
wait-text Statistics within 5
wait 1000
screenshot $p-2-profile.png
tap btnHistory
wait-text Recent hands within 5
wait 1000
screenshot $p-3-list.png
tap icon-bankroll-popup
wait 1000
screenshot $p-4-bankroll.png
tap icon-history-popup
tap history-row1
locate replayer within 10
tap replay-street-1
wait 2500
screenshot $p-5-lobby-replay.png
quit 0
SCRIPT
  client "history-$size" "$size" "$tmp/history-$size.txt"
done
