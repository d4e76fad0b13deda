# The table's extras live: a star burst over a winner, the level-up popup with its stars, the
# share pager, and the chat strip and popup between two players. Sourced by scripts/shots.
# (A gift in flight is a fixture picture: extras-gift-and-pager.png from test_extras_shots.)

# A guest at a lively table whose first hand reaches level 2.
start_server --xp-scale 10
cat >"$tmp/extras-level.txt" <<SCRIPT
wait-scene Welcome within 30
tap PLAY AS GUEST
wait-scene Lobby within 30
wait-text COLLECT within 15
wait 1500
tap COLLECT
wait 1000
tap PLAY NOW within 10
wait-scene Game within 30
# The welcome share offer opens the pager during the first hand; once shot it is closed (a
# closed pager goes) to see the winner's stars at the hand's end.
locate pagerTab within 120
wait 1500
screenshot $out/live-extras-table-pager.png
tap pagerTab
locate victoryStars within 120
wait 400
screenshot $out/live-extras-star-burst.png
wait-text reached! within 120
wait 3500
screenshot $out/live-extras-level-up.png
tap popup-close
wait 1500
screenshot $out/live-extras-level-up-closed.png
quit 0
SCRIPT
client extras-level 1024x768 "$tmp/extras-level.txt"

# Two players at one table: Alice writes first, Bob answers from the chat popup.
start_server --sims 0
for who in alice bob; do
  curl -s -o /dev/null -d "id=1&target=android&username=${who}_shots&email=${who}@shots.example&password=secret-12" \
    "http://$address/auth/register"
done
sign_in() {
  cat <<SCRIPT
wait-scene Welcome within 30
tap LOGIN
wait-scene Login within 10
wait 500
type $1@shots.example
key tab
type secret-12
tap LOGIN
wait-scene Lobby within 30
wait-text GO TO BANK within 15
wait 1500
tap popup-close
wait 500
tap PLAY NOW within 10
wait-scene Game within 30
SCRIPT
}
{ sign_in alice; cat <<SCRIPT
wait-text bob_shots within 90
tap btnChat within 20
wait 500
type Good luck <b>everyone</b>, 100% fair play!
key enter
wait-text Thanks within 120
wait 3000
quit 0
SCRIPT
} >"$tmp/extras-alice.txt"
{ sign_in bob; cat <<SCRIPT
wait-text fair play! within 90
wait 1000
screenshot $out/live-extras-chat-strip.png
tap btnChat within 10
wait 1000
type Thanks, you too :)
key enter
wait-text Thanks within 10
wait 1000
screenshot $out/live-extras-chat-popup.png
quit 0
SCRIPT
} >"$tmp/extras-bob.txt"
client extras-alice 1024x768 "$tmp/extras-alice.txt" &
alice_pid=$!
client extras-bob 1024x768 "$tmp/extras-bob.txt"
wait "$alice_pid" || true
