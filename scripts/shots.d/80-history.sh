# The hand history in the real client against a fresh server, at a desktop and a phone size: a
# guest plays a hand and opens its replay from the table's button. (The list, the bankroll graph
# and the replayer from the profile are in the popup gallery.) Sourced by scripts/shots.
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
quit 0
SCRIPT
  client "history-$size" "$size" "$tmp/history-$size.txt"
done
