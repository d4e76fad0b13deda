# Peers side by side, sourced by scripts/bench --peers after bench/live/window.sh (uses their work,
# rows, row, memory, cpu_percent, wait_for, x, window, spread and the figures of our rounds).
#  - PokerTH, the Debian package's client, in a game window under the same Xvfb as ours: a local
#    game of ten, measured when the computer players have acted and the window waits for the
#    human player's action (a ten-seat table mid-hand). scripts/bench runs one round of it before
#    each round of ours (pokerth_round), so the two alternate in one run.
#  - Public seven-card evaluators from npm, timed like our evaluator benchmark.
# Figures are printed with ratios: the peer's figure over ours.

# Installs what is missing: the Debian packages, and the npm packages into the build folder.
peer_packages=()
for p in pokerth pokerth-server; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || peer_packages+=("$p")
done
if [ ${#peer_packages[@]} -gt 0 ]; then
  echo "bench: installing ${peer_packages[*]}" >&2
  SUDO=""; [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get update -qq >&2
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${peer_packages[@]}" >&2
fi
npm_dir="$ZEM_BUILD/peers-npm"
if [ ! -d "$npm_dir/node_modules/phe" ] || [ ! -d "$npm_dir/node_modules/poker-evaluator" ]; then
  echo "bench: installing the npm packages phe and poker-evaluator" >&2
  mkdir -p "$npm_dir"
  npm install --no-audit --no-fund --silent --prefix "$npm_dir" phe@0.6.0 poker-evaluator@2.1.1 >&2 || true
fi

ratio() {  # PEER OURS: PEER / OURS, or n/a
  awk -v a="$1" -v b="$2" 'BEGIN {if (b + 0 > 0 && a != "n/a") printf "%.3g\n", a / b; else print "n/a"}'
}

window() { x timeout "$2" xdotool search --sync --onlyvisible --name "$1" 2>/dev/null | head -1; }

# -- PokerTH: the start window's "Start Local Game", the settings dialog's OK (ten players), then
# the game window; measured once the computer players have acted and the human's turn waits.
pth_version="$(dpkg-query -W -f='${Version}' pokerth 2>/dev/null || echo '?')"
pth_rss=(); pth_cpu=()
pokerth_round() {
  rm -rf "$work/pokerth-home"
  mkdir -p "$work/pokerth-home"
  local got=""
  HOME="$work/pokerth-home" DISPLAY="$display" SDL_AUDIODRIVER=dummy /usr/games/pokerth >"$work/pokerth.out" 2>&1 &
  pth_pid=$!
  start_window="$(window '^PokerTH' 30)"
  if [ -n "$start_window" ]; then
    sleep 1
    x xdotool mousemove --window "$start_window" 225 94 click 1   # "1 Start Local Game"
    if [ -n "$(window '^Start Local Game' 15)" ]; then
      sleep 0.5
      x xdotool key Return
      game_window="$(window 'Open-Source Texas Holdem' 20)"
      if [ -n "$game_window" ]; then
        x xdotool windowsize "$game_window" 1024 768 2>/dev/null || true   # our window's size
        sleep 15
        x import -window root "$window_out/pokerth-game.png" 2>/dev/null || true
        pth_cpu+=("$(cpu_percent "$pth_pid" 10)")
        pth_rss+=("$(memory "$pth_pid" | cut -d' ' -f1)")
        got=1
      fi
    fi
  fi
  [ -n "$got" ] || echo "bench: PokerTH's game window did not come up (see $work/pokerth.out)" >&2
  stop_client "$pth_pid"
}

peers_rows() {
  local pth our
  pth="$(spread "${pth_rss[@]}")"; our="$(spread "${win_busy_rss[@]}")"
  row "peers: PokerTH $pth_version client RSS, in a game of ten mid-hand (Xvfb; median of ${#pth_rss[@]}, range)" "$pth" \
    "MiB  its window set to 1024x768"
  row "peers: our client RSS, at a table mid-hand in a window (Xvfb; median of ${#win_busy_rss[@]}, range)" "$our" "MiB  1024x768"
  row "peers: RSS ratio, PokerTH / ours (medians)" "$(ratio "${pth%% *}" "${our%% *}")" "x"
  pth="$(spread "${pth_cpu[@]}")"; our="$(spread "${win_cpu[@]}")"
  row "peers: PokerTH client CPU, its game waiting for the player, 10 s (median, range)" "$pth" "% of one core"
  row "peers: our client CPU, idle at a still table in a window, 10 s (median, range)" "$our" "% of one core"
  row "peers: CPU ratio, PokerTH / ours (medians)" "$(ratio "${pth%% *}" "${our%% *}")" "x  (n/a when ours is 0)"

  # -- Seven-card evaluators: ours from bench_holdem BM_Evaluate7Random of this run.
  ours_eval="$(python3 - "$work/bench_holdem.json" <<'EOF2'
import json, sys
try:
    for b in json.load(open(sys.argv[1]))["benchmarks"]:
        if b["name"] == "BM_Evaluate7Random":
            print(f"{b['items_per_second']:.0f}")
            break
    else:
        print("n/a")
except Exception:
    print("n/a")
EOF2
  )"
  millions() { awk -v v="$1" 'BEGIN {if (v == "n/a") print v; else printf "%.2f\n", v / 1e6}'; }
  row "peers: our evaluator, random 7-card hands (bench_holdem)" "$(millions "$ours_eval")" "M evaluations/s"
  NODE_PATH="$npm_dir/node_modules" node "$ZEM_ROOT/bench/peers/evaluators.js" >"$work/evaluators.out" 2>"$work/evaluators.err" || true
  for name in phe poker-evaluator; do
    theirs="$(sed -n "s/^$name evaluations_per_second \([0-9]*\).*/\1/p" "$work/evaluators.out")"
    [ -n "$theirs" ] || { theirs="n/a"; echo "bench: the npm evaluator $name did not run (see $work/evaluators.err)" >&2; }
    row "peers: npm $name, random 7-card hands (Node $(node --version 2>/dev/null))" "$(millions "$theirs")" \
      "M evaluations/s  ours / theirs: $(ratio "$ours_eval" "$theirs") x"
  done
}
