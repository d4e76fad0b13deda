# The browser build in headless Chromium: lobby, bank and table through zem-server's /web/ page
# (tests/web/browser_test.mjs, which starts its own server). Sourced by scripts/shots; nothing
# happens without a browser build (scripts/web) or without Chromium.
web_dir="${ZEM_WEB_BUILD:-$ZEM_ROOT/build/web}/web"
if [ -f "$web_dir/zempoker.js" ] && command -v node >/dev/null && [ -x /usr/bin/chromium ]; then
  run node "$ZEM_ROOT/tests/web/browser_test.mjs" "$web_dir" "$ZEM_BUILD/server/src/zem-server" \
    "${ZEM_WEB_DEPS_DIR:-$ZEM_ROOT/build/web-deps}/node" "$out/web"
else
  echo "shots: web pieces skipped (no browser build in $web_dir: scripts/web)"
fi
