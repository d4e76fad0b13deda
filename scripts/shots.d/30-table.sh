# A hand at a real table, at three sizes: the countdown, the deal in flight, the own turn with
# the bet slider open, a betting round's end (the flop turning, bets gathered) and the hand's
# end with its winner. Each size plays as a new guest against a server of its own, so that every
# guest comes to a table in its countdown and is seated at once. Sourced by scripts/shots.
for size in 1024x768 1920x1080 1600x800; do
  start_server
  cat >"$tmp/table-$size.txt" <<SCRIPT
wait-scene Welcome within 30
tap PLAY AS GUEST
wait-scene Lobby within 30
wait 1500
tap COLLECT within 10
wait 1000
tap PLAY NOW
wait-scene Game within 30
locate startGame within 240
wait 300
screenshot $out/table-live-$size-1-countdown.png
locate dealing within 60
wait 600
screenshot $out/table-live-$size-2-deal.png
tap btnRaise within 120
wait 800
screenshot $out/table-live-$size-3-turn-slider.png
tap btnRaise within 5
locate board3 within 90
wait 900
screenshot $out/table-live-$size-4-round-end.png
wait-text WINNER within 240
wait 1500
screenshot $out/table-live-$size-5-hand-end.png
quit 0
SCRIPT
  client "table-$size" "$size" "$tmp/table-$size.txt"
done
