# The C++ evaluator peer, sourced by scripts/bench --peers (uses its row, pin_a and pinned):
# our evaluator and exact enumerator beside OMPEval's (compiled in the benchmark build from
# ZEM_PEERS_DIR), in one process pinned to one core, the two sides interleaved round by round.
peer_eval="$ZEM_BUILD/bench/peers/peer_evaluators"
if [ -x "$peer_eval" ]; then
  pin_a "$peer_eval" "${ZEM_BENCH_PEER_ROUNDS:-9}" >"$work/peer_evaluators.out" 2>&1 || true
  while IFS=$'\t' read -r tag name value notes; do
    [ "$tag" = "row" ] && row "peers: $name" "$value" "$notes; $pinned"
  done <"$work/peer_evaluators.out"
else
  row "peers: OMPEval" "n/a" "not built: no OMPEval in ZEM_PEERS_DIR"
fi
