# Our client in a real window, sourced by scripts/bench (uses its work, row, memory, cpu_percent,
# wait_for, start_server, stop_server, fresh, run_client, stop_client, median and runs):
#  - start-up to the welcome screen in a 1024x768 window;
#  - a guest at a lively table mid-hand (a server with its simulated players and pacing), measured
#    at the guest's own turn: resident memory and its anonymous part (the heap and mapped
#    allocations: pictures, text, GL buffers);
#  - a guest at a table of its own (a fresh server without simulated players, so nothing moves
#    but what the table draws by itself), measured 12 s after it sat down: CPU over 10 s, with the
#    part of it in the software GL rasterizer's threads.
# Each figure is the median of ZEM_BENCH_WINDOW_ROUNDS rounds (default 3) with its range. With
# --peers, bench/peers/peers.sh runs a round of PokerTH before each of ours (interleaved).
# Xvfb stands in for the display: software GL (Mesa's llvmpipe) draws what a GPU would.

window_rounds="${ZEM_BENCH_WINDOW_ROUNDS:-3}"
window_out="${ZEM_BENCH_OUT:-$ZEM_BUILD/bench-peers}"
mkdir -p "$window_out"

# One Xvfb for every window of this run, on a display number it picks itself.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.out" 2>&1 &
exec 3>&-
wait_for "$work/display" '[0-9]' 10 || { echo "bench: Xvfb did not start" >&2; cat "$work/xvfb.out" >&2; }
display=":$(cat "$work/display")"
x() { DISPLAY="$display" "$@"; }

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
    'BEGIN {printf "%.2f %.2f\n", a * 100 / (s * hz), g * 100 / (s * hz)}'
}
# Anonymous resident memory in MiB (the heap, mapped allocations and GL buffers; no files).
anonymous() { awk '/^Anonymous:/ {printf "%.1f\n", $2 / 1024}' "/proc/$1/smaps_rollup" 2>/dev/null || echo n/a; }
# "median (min-max)" of numbers.
spread() {
  [ $# -gt 0 ] || { echo "n/a"; return; }
  printf '%s\n' "$@" | sort -n | awk '{v[NR]=$1} END {printf "%s (%s-%s)\n", v[int((NR+1)/2)], v[1], v[NR]}'
}

cat >"$work/window-welcome.txt" <<'EOF2'
wait-scene Welcome within 30
locate PLAY AS GUEST within 10
quit 0
EOF2
cat >"$work/window-table.txt" <<'EOF2'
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

cat >"$work/window-busy.txt" <<'EOF2'
wait-scene Welcome within 30
tap PLAY AS GUEST
wait-scene Lobby within 30
locate PLAY NOW within 10
wait 2000
tap COLLECT within 5
wait 1500
tap PLAY NOW
wait-scene Game within 30
locate btnRaise within 240
wait 120000
quit 0
EOF2

win_start=(); win_busy_rss=(); win_busy_anon=(); win_cpu=(); win_gl=()
# One round of ours: the start-up, then the table.
our_window_round() {
  start_server window --no-pacing --sims 0
  fresh
  local t0 tw="" pid
  t0=$(now_ms)
  DISPLAY="$display" LIBGL_ALWAYS_SOFTWARE=1 run_client "$port" "$work/window-welcome.txt" "$work/window-welcome.err" \
    --size 1024x768 &
  pid=$!
  while kill -0 "$pid" 2>/dev/null && [ $(( $(now_ms) - t0 )) -lt 30000 ]; do
    grep -q 'rect PLAY AS GUEST' "$work/window-welcome.err" && { tw=$(now_ms); break; }
    sleep 0.005
  done
  stop_client "$pid"
  [ -n "$tw" ] && win_start+=($(( tw - t0 )))

  fresh
  DISPLAY="$display" LIBGL_ALWAYS_SOFTWARE=1 run_client "$port" "$work/window-table.txt" "$work/window.err" --size 1024x768 &
  pid=$!
  if wait_for "$work/window.err" 'rect BACK' 90 "$pid"; then
    sleep 12
    x import -window root "$window_out/zempoker-still-table.png" 2>/dev/null || true
    local cpu gl
    read -r cpu gl <<<"$(cpu_split "$pid" 10)"
    win_cpu+=("$cpu"); win_gl+=("$gl")
  else
    echo "bench: our client did not reach the table in a window (see $work/window.err)" >&2
  fi
  stop_client "$pid"
  stop_server

  start_server window-busy
  fresh
  DISPLAY="$display" LIBGL_ALWAYS_SOFTWARE=1 run_client "$port" "$work/window-busy.txt" "$work/window-busy.err" --size 1024x768 &
  pid=$!
  if wait_for "$work/window-busy.err" 'rect btnRaise' 300 "$pid"; then
    sleep 1
    x import -window root "$window_out/zempoker-table.png" 2>/dev/null || true
    win_busy_rss+=("$(memory "$pid" | cut -d' ' -f1)"); win_busy_anon+=("$(anonymous "$pid")")
  else
    echo "bench: our client did not get its turn at a table in a window (see $work/window-busy.err)" >&2
  fi
  stop_client "$pid"
  stop_server
}

window_rows() {
  row "client start-up to the welcome screen in a window (median of ${#win_start[@]}, range)" "$(spread "${win_start[@]}")" "ms"
  row "client RSS at a table mid-hand in a window (median of ${#win_busy_rss[@]}, range)" "$(spread "${win_busy_rss[@]}")" \
    "MiB  1024x768 under Xvfb, at its own turn"
  row "... of it anonymous (heap, mapped allocations, GL buffers)" "$(spread "${win_busy_anon[@]}")" "MiB"
  row "client CPU idle at a still table in a window, 10 s (median, range)" "$(spread "${win_cpu[@]}")" "% of one core"
  row "... of which the software GL rasterizer (llvmpipe threads)" "$(spread "${win_gl[@]}")" "% of one core"
}
