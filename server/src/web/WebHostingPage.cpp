// The hosting page of the browser build, as /web/ serves it.
#include "web/WebHosting.h"

namespace zem::server {

// Returns one constant text whose scripts depend on their order. The first completes the
// parameters, zemPage and Module then read them, and zempoker.js is appended last, because an
// Emscripten client looks for the global Module as it starts. Appending it from script also lets
// onerror be attached before loading begins. A failed hook is caught inside post, so its promise
// still resolves, but to undefined. That also happens when /page/ is not routed, since the
// plain-text 404 is not JSON.
std::string WebHosting::page() {
    // The ZEMPAGE delimiter lets the page contain quotes and parentheses without ending the
    // literal. For "/web/?lang=de" the script appends zemCfg, rewrites the address without a
    // reload, and passes "--page lang=de --page zemCfg=..." to the client. A key given twice is
    // passed twice, while zemPageParameters keeps its first value. Reloading the rewritten address
    // reaches handle with zemCfg present, so no guest is created then, and the cookie from the
    // first load still names the player.
    return R"ZEMPAGE(<!doctype html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1, maximum-scale=1, user-scalable=no">
<title>Zem Poker</title>
<style>
  html, body { margin: 0; height: 100%; overflow: hidden; background: #0b2a1a; }
  #canvas { display: block; width: 100vw; height: 100vh; touch-action: none; outline: none; }
  #status { position: absolute; left: 0; right: 0; top: 45%; text-align: center;
            font: 16px sans-serif; color: #d8e8dc; pointer-events: none; }
</style>
</head>
<body>
<canvas id="canvas" tabindex="-1"></canvas>
<div id="status">Loading…</div>
<script>
  // The page's parameters. Without zemCfg the configuration is this server's /web/config.xml,
  // which carries the user id and token of the player this page signed in (a cookie session).
  // The parameter is written into the address too, and every parameter is handed to the client
  // as "--page KEY=VALUE" on its command line.
  (function () {
    var params = new URLSearchParams(location.search);
    if (!params.get("zemCfg")) {
      params.set("zemCfg", location.origin + "/web/config.xml");
      history.replaceState(null, "", location.pathname + "?" + params.toString() + location.hash);
    }
    var all = {}, args = [];
    params.forEach(function (value, key) {
      if (!(key in all)) all[key] = value;
      args.push("--page", key + "=" + value);
    });
    window.zemPageParameters = all;
    // The client reads the page parameters from its command line.
    window.zemPageArguments = args;
  })();

  // The page's four hooks. The client calls them by name; each one is forwarded to the server
  // that served this page, which answers at /page/<hook>. A hook that fails is only logged.
  window.zemPage = (function () {
    function post(hook, fields) {
      return fetch("/page/" + hook, {
        method: "POST",
        headers: { "Content-Type": "application/x-www-form-urlencoded" },
        body: new URLSearchParams(fields).toString(),
        credentials: "same-origin"
      }).then(function (r) { return r.json(); })
        .catch(function (e) { console.warn("[page] hook " + hook + " failed: " + e); });
    }
    return {
      parameters: window.zemPageParameters,
      buy: function (uid, offerId) { return post("buy", { uid: uid, offer_id: offerId }); },
      dailyBonus: function (uid) { return post("daily_bonus", { uid: uid }); },
      shareAchievement: function (uid, title, code) {
        return post("achievement", { uid: uid, title: title, code: code });
      },
      levelUp: function (uid, level) { return post("level_up", { uid: uid, level: level }); }
    };
  })();

  var canvas = document.getElementById("canvas");
  // The client draws its own context menu.
  canvas.addEventListener("contextmenu", function (e) { e.preventDefault(); });
  var Module = {
    canvas: canvas,
    arguments: window.zemPageArguments.slice(),
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    setStatus: function (text) { document.getElementById("status").textContent = text; },
    monitorRunDependencies: function (left) {
      if (left === 0) document.getElementById("status").textContent = "";
    },
    onRuntimeInitialized: function () { document.getElementById("status").textContent = ""; }
  };
  (function () {
    var client = document.createElement("script");
    client.src = "zempoker.js";
    client.async = true;
    client.onerror = function () {
      document.getElementById("status").textContent = "The client (zempoker.js) is not in this server's web folder.";
    };
    document.body.appendChild(client);
  })();
</script>
</body>
</html>
)ZEMPAGE";
}

}  // namespace zem::server
