# Peers side by side, sourced by scripts/bench --peers (uses its work, rows, row, memory,
# cpu_percent, wait_for, start_server, fresh, run_client, stop_client and stop_server).
#  - PokerTH, the Debian package's client, idle in a game window under Xvfb (a local game of ten,
#    its window waiting for the human player's action), beside our client idle at a table in a
#    real window under the same Xvfb (a table of its own, waiting for players).
#  - Public seven-card evaluators from npm, timed like our evaluator benchmark.
# Figures are printed with ratios: the peer's figure over ours.

peer_out="${ZEM_BENCH_OUT:-$ZEM_BUILD/bench-peers}"
mkdir -p "$peer_out"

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

# Percent of one core over the next SECONDS: the whole process, and its software GL rasterizer's
# threads (Mesa's llvmpipe) alone: "TOTAL GL".
thread_ticks() {
  for t in /proc/"$1"/task/*; do
    printf '%s %s\n' "$(cat "$t/comm" 2>/dev/null)" "$(awk '{sub(/.*\) /, ""); print $12 + $13}' "$t/stat" 2>/dev/null)"
  done | awk '{all += $2; if ($1 ~ /^llvmpipe/) gl += $2} END {print all + 0, gl + 0}'
}
cpu_split() {
  local a0 g0 a1 g1
  read -r a0 g0 <<<"$(thread_ticks "$1")"; sleep "$2"; read -r a1 g1 <<<"$(thread_ticks "$1")"
  awk -v a="$((a1 - a0))" -v g="$((g1 - g0))" -v s="$2" -v hz="$(getconf CLK_TCK)" \
    'BEGIN {printf "%.1f %.1f\n", a * 100 / (s * hz), g * 100 / (s * hz)}'
}

ratio() {  # PEER OURS: PEER / OURS, or n/a
  awk -v a="$1" -v b="$2" 'BEGIN {if (b + 0 > 0 && a != "n/a") printf "%.3g\n", a / b; else print "n/a"}'
}

# -- One Xvfb for both clients, on a display number it picks itself.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.out" 2>&1 &
exec 3>&-
wait_for "$work/display" '[0-9]' 10 || { echo "bench: Xvfb did not start" >&2; cat "$work/xvfb.out" >&2; }
display=":$(cat "$work/display")"
x() { DISPLAY="$display" "$@"; }
window() { x timeout "$2" xdotool search --sync --onlyvisible --name "$1" 2>/dev/null | head -1; }

# -- PokerTH: the start window's "Start Local Game", the settings dialog's OK (ten players), then
# the game window; measured once the computer players have acted and the human's turn waits.
pth_rss="n/a"; pth_peak="n/a"; pth_cpu="n/a"
pth_version="$(dpkg-query -W -f='${Version}' pokerth 2>/dev/null || echo '?')"
mkdir -p "$work/pokerth-home"
HOME="$work/pokerth-home" DISPLAY="$display" SDL_AUDIODRIVER=dummy /usr/games/pokerth >"$work/pokerth.out" 2>&1 &
pth_pid=$!
start_window="$(window '^PokerTH' 30)"
if [ -n "$start_window" ]; then
  sleep 1
  x xdotool mousemove --window "$start_window" 225 94 click 1   # "1 Start Local Game"
  if [ -n "$(window '^Start Local Game' 15)" ]; then
    sleep 0.5
    x xdotool key Return
    if [ -n "$(window 'Open-Source Texas Holdem' 20)" ]; then
      sleep 15
      x import -window root "$peer_out/pokerth-game.png" 2>/dev/null || true
      pth_cpu=$(cpu_percent "$pth_pid" 10)
      read -r pth_rss pth_peak <<<"$(memory "$pth_pid")"
    fi
  fi
fi
[ "$pth_rss" = "n/a" ] && echo "bench: PokerTH's game window did not come up (see $work/pokerth.out)" >&2
stop_client "$pth_pid"

# -- Ours: a guest at a table of its own in a real window (software GL under Xvfb).
our_rss="n/a"; our_peak="n/a"; our_cpu="n/a"; our_gl="n/a"
start_server peers --no-pacing --sims 0
cat >"$work/window.txt" <<'EOF2'
wait-scene Welcome within 30
tap PLAY AS GUEST
wait-scene Lobby within 30
locate PLAY NOW within 10
wait 2000
tap COLLECT within 5
wait 1500
tap PLAY NOW
wait-scene Game within 30
locate BACK within 10
wait 120000
quit 0
EOF2
fresh
DISPLAY="$display" LIBGL_ALWAYS_SOFTWARE=1 run_client "$port" "$work/window.txt" "$work/window.err" --size 1024x768 &
pid=$!
if wait_for "$work/window.err" 'rect BACK' 90 "$pid"; then
  sleep 12
  x import -window root "$peer_out/zempoker-table.png" 2>/dev/null || true
  read -r our_cpu our_gl <<<"$(cpu_split "$pid" 10)"
  read -r our_rss our_peak <<<"$(memory "$pid")"
else
  echo "bench: our client did not reach the table in a window (see $work/window.err)" >&2
fi
stop_client "$pid"
stop_server

row "peers: PokerTH $pth_version client RSS, idle in a game window (Xvfb)" "$pth_rss" "MiB  peak $pth_peak MiB"
row "peers: our client RSS, idle at a table in a window (Xvfb)" "$our_rss" "MiB  peak $our_peak MiB; 1024x768 (PokerTH's window is 1024x600)"
row "peers: RSS ratio, PokerTH / ours" "$(ratio "$pth_rss" "$our_rss")" "x"
row "peers: PokerTH client CPU, idle in a game window, 10 s" "$pth_cpu" "% of one core"
row "peers: our client CPU, idle at a table in a window, 10 s" "$our_cpu" "% of one core"
row "peers: ... of which the software GL rasterizer (llvmpipe threads)" "$our_gl" "% of one core"
row "peers: CPU ratio, PokerTH / ours" "$(ratio "$pth_cpu" "$our_cpu")" "x  (n/a when ours is 0)"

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
