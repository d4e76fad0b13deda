# Welcome, login, lobby and a first table, at three sizes. Sourced by scripts/shots.
for size in 1024x768 1920x1080 1600x800; do
  cat >"$tmp/entry-$size.txt" <<SCRIPT
wait-scene Welcome within 30
screenshot $out/live-$size-welcome.png
tap LOGIN
wait-scene Login within 10
wait 1000
screenshot $out/live-$size-login.png
quit 0
SCRIPT
  client "entry-$size" "$size" "$tmp/entry-$size.txt"
  cat >"$tmp/play-$size.txt" <<SCRIPT
wait-scene Welcome within 30
tap PLAY AS GUEST
wait-scene Lobby within 30
wait 1000
screenshot $out/live-$size-lobby-first-time.png
tap COLLECT within 5
wait 1000
screenshot $out/live-$size-lobby.png
tap PLAY NOW
wait-scene Game within 30
wait 6000
screenshot $out/live-$size-table.png
quit 0
SCRIPT
  client "play-$size" "$size" "$tmp/play-$size.txt"
done
