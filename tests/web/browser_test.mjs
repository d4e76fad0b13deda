// The browser build against zem-server in headless Chromium: the server's hosting page (/web/)
// loads the client, which must reach the lobby, take real mouse clicks (the daily bonus's way to the bank, an offer,
// a table), call the page's buy hook with the player and the offer, and seat the player at
// a table, take a chat line typed on the keyboard, and keep its saved files for the next visit. The client's own script harness reports where things are and waits for the screens;
// the clicks are the browser's. Pictures of each step go to OUT_DIR.
//
//   node browser_test.mjs WEB_DIR SERVER_BINARY PUPPETEER_DIR OUT_DIR
// It prints the time from the page's load to the lobby and the sizes of the client's files.
// Exit status 77: something it needs is missing (ctest shows the test as skipped, with why).
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

const [webDir, serverBin, puppeteerDir, outDir] = process.argv.slice(2);
const chromium = process.env.ZEM_CHROMIUM || '/usr/bin/chromium';
const skip = (why) => { console.log(`SKIP: ${why}`); process.exit(77); };
const fail = (why) => { console.error(`FAIL: ${why}`); process.exitCode = 1; };

if (!fs.existsSync(chromium)) skip(`no Chromium at ${chromium}`);
if (!fs.existsSync(path.join(webDir, 'zempoker.js'))) skip(`no browser build in ${webDir}: run scripts/web`);
if (!fs.existsSync(serverBin)) skip(`no zem-server at ${serverBin}`);
const entry = path.join(puppeteerDir, 'node_modules/puppeteer-core/lib/esm/puppeteer/puppeteer-core.js');
if (!fs.existsSync(entry)) skip(`no puppeteer-core in ${puppeteerDir}: run scripts/web --deps`);
const { default: puppeteer } = await import(pathToFileURL(path.resolve(entry)).href);

// Everything stops by itself: one deadline for the whole run.
const deadline = setTimeout(() => { fail('the run took over 400 s'); cleanup(); process.exit(1); }, 400000);
const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'zem-web-test-'));
fs.mkdirSync(outDir, { recursive: true });
let server, browser;
const phaseBrowsers = new Set();
async function cleanup() {
  for (const b of phaseBrowsers) await b.close().catch(() => {});
  if (browser) await browser.close().catch(() => {});
  if (server) server.kill('SIGKILL');
  fs.rmSync(tmp, { recursive: true, force: true, maxRetries: 5 });
}

// zem-server on a free loopback port, serving the build's files under /web/.
server = spawn(serverBin, ['--listen', '127.0.0.1:0', '--data', path.join(tmp, 'data'), '--web', webDir,
  '--sims', '0', '--no-pacing', '--dev-services',
  // Every page of this test is a new guest from 127.0.0.1: the per-address limit on new accounts is lifted.
  '--new-accounts-per-minute', '0'], { stdio: ['ignore', 'pipe', 'pipe'] });
const serverLog = [];
const port = await new Promise((resolve) => {
  const onLine = (chunk) => {
    serverLog.push(chunk.toString());
    const m = serverLog.join('').match(/^listening 127\.0\.0\.1:(\d+)/m);
    if (m) resolve(Number(m[1]));
  };
  server.stdout.on('data', onLine);
  server.stderr.on('data', onLine);
  server.on('exit', () => resolve(0));
});
if (!port) {
  const log = serverLog.join('');
  await cleanup();
  clearTimeout(deadline);
  if (/--web/.test(log)) skip('this zem-server has no --web option');
  fail(`zem-server did not start:\n${log}`);
  process.exit(1);
}

// The client's script: it waits for the screens and says where the buttons are ("rect ...");
// this side clicks them with the mouse (the right button on the names in rightClicks: the page's
// context menu is the client's own, whose one entry opens the maker's site). "wrote" lines are
// where this side takes its pictures.
const rightClicks = new Set(['btnSettings']);
// After a click on these, this side types a line on the keyboard and sends it with Enter: markup
// and '%' must arrive as typed. (Chat lines hold 32 characters; puppeteer types '/' and '-' on
// the number pad, which SDL's browser backend turns into no text.)
const typeAfter = new Map([['btnChat', 'hello <b>friends 100% zz typed']]);
// A new account's first lobby opens with its welcome gift (collected first; the other phases'
// guests get theirs too), then the free-bonus notice.
const collectGift = `
wait-text Welcome gift within 20
wait 1000
locate COLLECT within 10
wait-gone Welcome gift within 10
`;
const script = `
wait-scene Lobby within 60${collectGift}wait-text GO TO BANK within 20
wait 1000
screenshot lobby
locate GO TO BANK within 10
wait-gone GO TO BANK within 10
wait-text Bank within 10
wait 1500
screenshot bank
locate BUY within 10
wait-gone BUY within 20
wait 500
locate btnSettings within 10
locate contextMenuCredit within 10
wait-gone contextMenuCredit within 10
locate PLAY NOW within 10
wait-scene Game within 30
wait 3000
screenshot table
locate btnChat within 20
wait-text <b>friends 100% zz typed within 20
wait 1000
screenshot table-chat
quit 0
`;

const browserArgs = ['--no-sandbox', '--disable-gpu', '--enable-unsafe-swiftshader', '--use-gl=angle', '--use-angle=swiftshader'];
browser = await puppeteer.launch({
  executablePath: chromium, headless: true, userDataDir: path.join(tmp, 'profile'), args: browserArgs,
});
const page = await browser.newPage();
await page.setViewport({ width: 1280, height: 720 });
// Before the page's own scripts: the script file and its argument for the client, and a record
// of the page hook calls.
// Whatever the page's Content-Security-Policy refuses is said on the console (and fails the test).
const reportRefusals = () => addEventListener('securitypolicyviolation',
  (e) => console.error(`[csp] refused ${e.violatedDirective}: ${e.blockedURI || e.sample}`));
await page.evaluateOnNewDocument(reportRefusals);
await page.evaluateOnNewDocument((text) => {
  window.zemTest = { buys: [], answers: [], opened: [] };
  // Addresses the client opens are recorded, not loaded (the test stays on loopback).
  window.open = (url, name) => {
    window.zemTest.opened.push([String(url), String(name)]);
    return {};
  };
  let module;
  Object.defineProperty(window, 'Module', {
    configurable: true,
    get() { return module; },
    set(m) {
      if (m === module) return;
      module = m;
      m.arguments = (m.arguments || []).concat(['--script', '/tmp/zem-test.txt']);
      m.preRun = [].concat(m.preRun || [], () => FS.writeFile('/tmp/zem-test.txt', text));
    },
  });
  let hooks;
  Object.defineProperty(window, 'zemPage', {
    configurable: true,
    get() { return hooks; },
    set(p) {
      hooks = p;
      if (!p || typeof p.buy !== 'function') return;
      const buy = p.buy;
      p.buy = function (uid, offerId) {
        window.zemTest.buys.push([String(uid), Number(offerId)]);
        const answer = buy.apply(this, arguments);
        Promise.resolve(answer).then((a) => window.zemTest.answers.push(a === undefined ? null : a));
        return answer;
      };
    },
  });
}, script);

let started = Date.now();
let lobbyMs = -1, result = null;
const lines = [];
const steps = [];
let chain = Promise.resolve();
const scale = async () => page.evaluate(() => {
  const c = document.getElementById('canvas');
  return { x: c.clientWidth / c.width, y: c.clientHeight / c.height };
});
page.on('pageerror', (e) => lines.push(`page error: ${e.message}`));
// Everything the page asks for stays on loopback.
const offLoopback = [];
// Facebook's app events are the phone apps' own: a page posts none.
const appEvents = [];
page.on('request', (r) => {
  const url = new URL(r.url());
  if (url.pathname.endsWith('/app_event')) appEvents.push(r.url());
  if (!['127.0.0.1', 'localhost', '[::1]'].includes(url.hostname) && url.protocol !== 'data:') offLoopback.push(r.url());
});
// And reaches what it asks for (a request the page itself dropped on leaving is no failure).
const failedRequests = [];
page.on('requestfailed', (r) => {
  const why = r.failure()?.errorText || '';
  lines.push(`request failed: ${r.url()} ${why}`);
  if (!why.includes('ERR_ABORTED')) failedRequests.push(`${r.url()} (${why})`);
});
page.on('response', (r) => { if (r.status() >= 400) lines.push(`HTTP ${r.status()} ${r.url()}`); });
page.on('console', (msg) => {
  const text = msg.text();
  lines.push(text);
  if (lobbyMs < 0 && text.includes("[Q] Adding scene 'Lobby'")) lobbyMs = Date.now() - started;
  const rect = text.match(/^\[script\] rect (.+) (-?\d+) (-?\d+) (\d+) (\d+)$/);
  if (rect) {
    const [, name, x, y, w, h] = rect;
    chain = chain.then(async () => {
      const s = await scale();
      const button = rightClicks.has(name) ? 'right' : 'left';
      await page.mouse.click((+x + +w / 2) * s.x, (+y + +h / 2) * s.y, { button });
      steps.push(`${button}-clicked ${name}`);
      if (typeAfter.has(name)) {
        await new Promise((r) => setTimeout(r, 800));
        await page.keyboard.type(typeAfter.get(name), { delay: 20 });
        await page.keyboard.press('Enter');
        steps.push(`typed into ${name}`);
      }
    });
  }
  const wrote = text.match(/^\[script\] wrote (\S+)$/);
  if (wrote) {
    chain = chain.then(async () => {
      await page.screenshot({ path: path.join(outDir, `web-${wrote[1]}.png`) });
      steps.push(`picture ${wrote[1]}`);
    });
  }
  const end = text.match(/^zempoker: the script ended with status (\d+)/);
  if (end) result = end[1] === '0' ? 'done' : `ended with status ${end[1]}`;
  if (/^\[script\] script line \d+:/.test(text)) result = text;
});

// A registered player (a guest is sent to sign up instead of to the bank): an account of the
// account service, made the page's player through /web/session (the page's cookie).
const origin = `http://127.0.0.1:${port}`;
const account = await (await fetch(`${origin}/auth/register`, {
  method: 'POST', headers: { 'Content-Type': 'application/x-www-form-urlencoded' },
  body: new URLSearchParams({ username: 'webtester', email: 'webtester@example.org', password: 'web-tester-1' }),
})).json();
if (!account.user_id || !account.zemtoken) {
  fail(`registration failed: ${JSON.stringify(account)}`);
  await cleanup();
  process.exit(1);
}
await page.goto(`${origin}/web/config.xml`);
const signedIn = await page.evaluate(async (id, token) => (await fetch('/web/session', {
  method: 'POST', headers: { 'Content-Type': 'application/x-www-form-urlencoded' },
  body: new URLSearchParams({ user_id: id, zemtoken: token }), credentials: 'same-origin',
})).status, account.user_id, account.zemtoken);
if (signedIn !== 200) fail(`/web/session answered ${signedIn}`);
started = Date.now();
await page.goto(`${origin}/web/`);
while (!result && Date.now() - started < 140000) await new Promise((r) => setTimeout(r, 200));
await chain;
const record = await page.evaluate(() => window.zemTest);
// The page's buy hook posts to the server; its answer arrives a moment later.
for (let i = 0; i < 50 && record.buys.length && !record.answers.length; ++i) {
  await new Promise((r) => setTimeout(r, 100));
  Object.assign(record, await page.evaluate(() => window.zemTest));
}
// The page keeps its files in the browser: one written now is there on the next visit.
await page.evaluate(() => {
  FS.writeFile('/home/web_user/kept-by-the-browser.txt', 'kept');
  Module.zemSaveFiles();
});
await new Promise((r) => setTimeout(r, 1500));
const again = await browser.newPage();
let againLobby = false;
again.on('console', (msg) => { if (msg.text().includes("[Q] Adding scene 'Lobby'")) againLobby = true; });
await again.goto(`${origin}/web/`);
for (let i = 0; i < 300 && !againLobby; ++i) await new Promise((r) => setTimeout(r, 100));
const kept = await again.evaluate(() => FS.analyzePath('/home/web_user/kept-by-the-browser.txt').exists);
console.log(`second visit: lobby ${againLobby}, saved file ${kept ? 'kept' : 'lost'}`);
if (!againLobby) fail('the second visit did not reach the lobby');
if (!kept) fail('a file the page saved was gone on the next visit');

// gpuCpu(browser, ms): the share of one core (percent) the browser's graphics process used over ms.
async function gpuCpu(b, ms) {
  const root = b.process()?.pid;
  if (!root) return null;
  const stat = (pid) => {
    try {
      const f = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
      const rest = f.slice(f.lastIndexOf(')') + 2).split(' ');
      return { parent: +rest[1], ticks: +rest[11] + +rest[12] };
    } catch { return null; }
  };
  const descends = (pid) => {
    for (let p = pid, i = 0; p > 1 && i < 10; ++i) { if (p === root) return true; p = stat(p)?.parent || 0; }
    return false;
  };
  const gpu = fs.readdirSync('/proc').filter((d) => /^\d+$/.test(d)).map(Number).find((pid) => {
    try {
      return fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8').includes('--type=gpu-process') && descends(pid);
    } catch { return false; }
  });
  if (!gpu) return null;
  const before = stat(gpu).ticks, t0 = Date.now();
  await new Promise((r) => setTimeout(r, ms));
  const ticks = stat(gpu).ticks - before;
  // /proc counts a hundred ticks a second: ticks per second are percent of a core.
  return Math.round((ticks * 1000) / (Date.now() - t0));
}

// The first and the second visit as a new player meets them on a 20 Mbit/s line (Chromium's
// throttling, 20 ms latency): bytes over the network and the time from the address to the lobby.
async function measureVisits() {
  const own = await puppeteer.launch({
    executablePath: chromium, headless: true, userDataDir: path.join(tmp, 'profile-measure'), args: browserArgs,
  });
  phaseBrowsers.add(own);
  const p = await own.newPage();
  await p.setViewport({ width: 1280, height: 720 });
  const cdp = await p.target().createCDPSession();
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions',
    { offline: false, latency: 20, downloadThroughput: 20e6 / 8, uploadThroughput: 5e6 / 8 });
  let bytes = 0, lobbyAt = 0, urls = [], loadingShown = '';
  const byId = new Map();
  let perUrl = new Map();
  cdp.on('Network.loadingFinished', (e) => {
    bytes += e.encodedDataLength;
    const url = byId.get(e.requestId) || '?';
    perUrl.set(url, (perUrl.get(url) || 0) + e.encodedDataLength);
  });
  cdp.on('Network.requestWillBeSent', (e) => {
    urls.push(e.request.url);
    byId.set(e.requestId, new URL(e.request.url).pathname);
  });
  p.on('console', (msg) => { if (!lobbyAt && msg.text().includes("[Q] Adding scene 'Lobby'")) lobbyAt = Date.now(); });
  const visits = [];
  // Twice on a screen of 1280 pixels, then on one of 2200 device pixels (the large art set's).
  for (const viewport of [{ width: 1280, height: 720 }, { width: 1280, height: 720 },
    { width: 1100, height: 700, deviceScaleFactor: 2 }]) {
    await p.setViewport(viewport);
    bytes = 0;
    lobbyAt = 0;
    urls = [];
    perUrl = new Map();
    const t0 = Date.now();
    await p.goto(`${origin}/web/`);
    // The loading screen while the first visit downloads.
    if (visits.length === 0) {
      await new Promise((r) => setTimeout(r, 600));
      await p.screenshot({ path: path.join(outDir, 'web-loading.png') });
      loadingShown = await p.evaluate(() => document.getElementById('status').textContent);
    }
    while (!lobbyAt && Date.now() - t0 < 60000) await new Promise((r) => setTimeout(r, 50));
    const largest = [...perUrl].sort((a, b) => b[1] - a[1]).slice(0, 4).map(([u, n]) => `${u} ${n}`).join(', ');
    visits.push({ bytes, largest, ms: lobbyAt ? lobbyAt - t0 : -1, big: urls.some((u) => /zempoker-2048\.[0-9a-f]+\.data/.test(u)) });
    await new Promise((r) => setTimeout(r, 500));
  }
  await own.close();
  phaseBrowsers.delete(own);
  visits.loading = loadingShown;
  return visits;
}
// Phases on pages of their own, each a fresh guest (a browser without the session cookie): the client's script says where things are, onRect acts on it (the n-th report of a
// name is call n), onPicture may act after a picture. Returns what the phase saw.
async function phase(name, viewport, phaseScript, onRect, onPicture = async () => {}, extraArgs = []) {
  // A browser of its own whose screen is as large as the page (what full screen fills).
  const own = await puppeteer.launch({
    executablePath: chromium, headless: true, userDataDir: path.join(tmp, `profile-${name}`),
    args: [...browserArgs, `--screen-info={${viewport.width}x${viewport.height}}`, ...extraArgs],
  });
  phaseBrowsers.add(own);
  const p = await own.newPage();
  await p.setViewport(viewport);
  await p.evaluateOnNewDocument(reportRefusals);
  await p.evaluateOnNewDocument((text) => {
    // What reaches the canvas: touches must not also arrive as the browser's mouse events.
    window.zemInput = { touchstart: 0, mousedown: 0 };
    addEventListener('DOMContentLoaded', () => {
      const c = document.getElementById('canvas');
      for (const type of Object.keys(window.zemInput)) c.addEventListener(type, () => ++window.zemInput[type], true);
    });
    let module;
    Object.defineProperty(window, 'Module', {
      configurable: true,
      get() { return module; },
      set(m) {
        if (m === module) return;
        module = m;
        m.arguments = (m.arguments || []).concat(['--script', '/tmp/zem-test.txt']);
        m.preRun = [].concat(m.preRun || [], () => FS.writeFile('/tmp/zem-test.txt', text));
      },
    });
  }, phaseScript);
  const seen = { steps: [], result: null, log: [], counts: new Map(), texts: [] };
  let queue = Promise.resolve();
  const after = (fn) => { queue = queue.then(fn).catch((e) => { seen.steps.push(`${name}: ${e.message}`); }); };
  p.on('pageerror', (e) => seen.log.push(`page error: ${e.message}`));
  p.on('console', (msg) => {
    const text = msg.text();
    seen.log.push(text);
    const rect = text.match(/^\[script\] rect (.+) (-?\d+) (-?\d+) (\d+) (\d+)$/);
    if (rect) {
      const [, what, x, y, w, h] = rect;
      const n = (seen.counts.get(what) || 0) + 1;
      seen.counts.set(what, n);
      after(async () => {
        const s = await p.evaluate(() => {
          const c = document.getElementById('canvas');
          return { x: c.clientWidth / c.width, y: c.clientHeight / c.height };
        });
        // The middle of the element in the page's (CSS) pixels, and the element in the client's.
        const at = { x: (+x + +w / 2) * s.x, y: (+y + +h / 2) * s.y, rect: { x: +x, y: +y, w: +w, h: +h }, scale: s };
        const step = await onRect(p, what, n, at);
        if (step) seen.steps.push(step);
      });
    }
    const texts = text.match(/^\[script\] texts (\S+): (.*)$/);
    if (texts) seen.texts.push([texts[1], texts[2]]);
    const wrote = text.match(/^\[script\] wrote (\S+)$/);
    if (wrote) {
      after(async () => {
        await p.screenshot({ path: path.join(outDir, `web-${wrote[1]}.png`) });
        seen.steps.push(`picture ${wrote[1]}`);
        await onPicture(p, wrote[1]);
      });
    }
    const end = text.match(/^zempoker: the script ended with status (\d+)/);
    if (end) seen.result = end[1] === '0' ? 'done' : `ended with status ${end[1]}`;
    if (/^\[script\] script line \d+:/.test(text)) seen.result = text;
  });
  const t0 = Date.now();
  await p.goto(`${origin}/web/`);
  // The hidden phase spends a minute in the background.
  const limit = name === 'hidden' ? 150000 : 70000;
  while (!seen.result && Date.now() - t0 < limit) await new Promise((r) => setTimeout(r, 200));
  await queue;
  seen.input = await p.evaluate(() => window.zemInput).catch(() => null);
  seen.audio = await p.evaluate(() => Module.SDL2?.audioContext?.state || 'none').catch((e) => e.message);
  console.log(`${name}: ${seen.steps.join(', ')}`);
  const refused = seen.log.filter((l) => l.startsWith('[csp]'));
  if (refused.length) fail(`${name}: the page's policy refused ${refused.join(' / ')}`);
  if (seen.result !== 'done') fail(`${name}: the client's script ${seen.result || 'did not finish'}`);
  if (seen.result !== 'done' || process.env.ZEM_WEB_TEST_LOG) console.log(`${name} client output:\n${seen.log.join('\n')}`);
  await own.close();
  phaseBrowsers.delete(own);
  return seen;
}

// Touches on a touch screen (a phone held sideways): the lobby's room panel pulled out by its
// tab with a finger, its list dragged up (the last row comes up with it) and back down, the first
// room tapped (where quick play seated the first page's player, so that hands are dealt), and on
// the own turn the raise tapped and the bet slider's thumb pushed up (the amount changes). The
// mouse is never used, and no touch may also arrive as a mouse press (a tap would count twice).
const touchScript = `
wait-scene Lobby within 60${collectGift}wait 1000
screenshot touch-lobby
locate btnTable within 10
wait 2000
screenshot touch-rooms
locate Royal Palace within 10
locate Golden Chip within 10
wait 2500
locate Royal Palace within 10
wait 500
screenshot touch-rooms-dragged
locate Golden Chip within 10
wait 2500
locate Beginner's Luck within 10
wait-scene Game within 30
wait 2000
screenshot touch-table
locate btnRaise|btnBet within 90
texts slider within 10
locate slider within 10
wait 2000
texts slider within 10
screenshot touch-slider
quit 0
`;
// drag(page, from, dx, dy): one finger down on from, moved by (dx, dy) in steps, and lifted.
const drag = async (p, from, dx, dy) => {
  const finger = await p.touchscreen.touchStart(from.x, from.y);
  for (let i = 1; i <= 10; ++i) await finger.move(from.x + (i * dx) / 10, from.y + (i * dy) / 10);
  await new Promise((r) => setTimeout(r, 100));
  await finger.end();
};
const listY = [];
let soundBefore = null;
const touched = await phase('touch', { width: 800, height: 450, hasTouch: true, isMobile: true }, touchScript,
  async (p, what, n, at) => {
    if (what === 'btnTable') {
      await drag(p, at, 300, 0);
      return `pulled ${what} out`;
    }
    if (what === 'Royal Palace') {
      // The last row, below the page's edge at first.
      listY.push(at.rect.y);
      return `saw ${what} at ${at.rect.y}`;
    }
    if (what === 'Golden Chip') {
      // Up, then back down to the first row.
      await drag(p, at, 0, n === 1 ? -150 : 150);
      return `dragged ${what} ${n === 1 ? 'up' : 'down'}`;
    }
    if (what === 'slider') {
      // The track stands at the element's right (its tooltip to the left); the thumb starts near
      // its bottom (the least bet).
      const thumb = { x: (at.rect.x + at.rect.w * 0.85) * at.scale.x, y: (at.rect.y + at.rect.h * 0.8) * at.scale.y };
      await drag(p, thumb, 0, -at.rect.h * 0.4 * at.scale.y);
      return `pushed the ${what} up from ${Math.round(thumb.x)},${Math.round(thumb.y)}`;
    }
    // The welcome gift's button takes the page's first touch.
    if (what === 'COLLECT') soundBefore = await p.evaluate(() => Module.SDL2?.audioContext?.state || 'none');
    await p.touchscreen.tap(at.x, at.y);
    return `tapped ${what}`;
  }, async () => {}, ['--autoplay-policy=document-user-activation-required']);
// As browsers do for pages one has not played sound on before, the touch phase's browser lets
// sound start only after the player's first input: the client's sound must be on by then.
console.log(`touch: sound ${soundBefore} before the first touch, ${touched.audio} after`);
if (touched.audio !== 'running') fail(`touch: the page's sound is ${touched.audio} after the player's touches`);
if (!touched.input || touched.input.touchstart < 3) fail(`touch: the canvas saw ${touched.input?.touchstart} touches`);
else if (touched.input.mousedown !== 0)
  fail(`touch: ${touched.input.mousedown} touches also reached the canvas as mouse presses`);
const bets = touched.texts.filter(([what]) => what === 'slider').map(([, shown]) => shown);
console.log(`touch: the slider read ${JSON.stringify(bets)}`);
if (bets.length !== 2 || bets[0] === bets[1]) fail('touch: pushing the bet slider up did not change the bet');
if (listY.length !== 2 || !(listY[1] < listY[0] - 20))
  fail(`touch: dragging the room list up did not scroll it (the last row at ${listY.join(' then ')})`);

// A high-density screen (two device pixels to a CSS pixel): the canvas draws at the device's
// pixels and the mouse still hits the buttons. Then full screen by F11 and back, and a smaller
// window.
// A tab left in the background for a minute at a table: the browser runs no animation frames
// there, yet the client must go on answering the server (it pings every 30 s and lets go of a
// client it has not heard from for 75 s), so that the player is still at the table and its
// connection open when the tab comes back. (The script's own waits run in the background too.)
const hiddenScript = `
wait-scene Lobby within 60${collectGift}wait 1000
locate PLAY NOW within 10
wait-scene Game within 30
wait 2000
screenshot hidden-table
wait 63000
wait-scene Game within 5
wait 1000
screenshot hidden-back
quit 0
`;
const hiddenFor = 60000;
let hiddenSeen = null, socketClosed = false;
const hidden = await phase('hidden', { width: 1024, height: 640 }, hiddenScript,
  async (p, what, n, at) => {
    await p.mouse.click(at.x, at.y);
    return `clicked ${what}`;
  },
  async (p, picture) => {
    if (picture !== 'hidden-table') return;
    const cdp = await p.target().createCDPSession();
    await cdp.send('Network.enable');
    const sent = [];
    cdp.on('Network.webSocketFrameSent', () => sent.push(Date.now()));
    cdp.on('Network.webSocketClosed', () => { socketClosed = true; });
    const other = await p.browser().newPage();
    await other.bringToFront();
    const t0 = Date.now();
    const state = await p.evaluate(() => document.visibilityState);
    await new Promise((r) => setTimeout(r, hiddenFor));
    hiddenSeen = { state, framesSent: sent.filter((t) => t - t0 < hiddenFor).length };
    await p.bringToFront();
    await other.close();
  });
console.log(`hidden tab: ${JSON.stringify(hiddenSeen)}, connection ${socketClosed ? 'closed' : 'open'} at the end`);
if (!hiddenSeen || hiddenSeen.state !== 'hidden') fail(`the background tab was not hidden: ${JSON.stringify(hiddenSeen)}`);
else if (hiddenSeen.framesSent < 1) fail('in the background the client answered nothing for a minute');
if (socketClosed) fail('the background tab lost its connection to the server');

const hidpiScript = `
wait-scene Lobby within 60${collectGift}wait 1000
screenshot hidpi-lobby
locate PLAY NOW within 10
wait-scene Game within 30
wait 2000
screenshot hidpi-table
wait 15000
quit 0
`;
let canvasSize = null, resized = null, fullAgain = null, idleGpu = null;
const fullScreen = [];
const hidpi = await phase('hidpi', { width: 900, height: 560, deviceScaleFactor: 2 }, hidpiScript,
  async (p, what, n, at) => {
    await p.mouse.click(at.x, at.y);
    return `clicked ${what}`;
  },
  async (p, picture) => {
    const size = () => p.evaluate(() => {
      const c = document.getElementById('canvas');
      return { width: c.width, height: c.height, cssWidth: c.clientWidth, cssHeight: c.clientHeight,
        full: document.fullscreenElement ? document.fullscreenElement.id || document.fullscreenElement.tagName : '' };
    });
    if (picture === 'hidpi-lobby') canvasSize = await size();
    if (picture !== 'hidpi-table') return;
    // The graphics process's work at a table where nothing happens (nobody else is seated).
    idleGpu = await gpuCpu(p.browser(), 5000);
    // F11 asks for full screen as on the desktop. The browser grants it only while it handles an
    // input event: the client asks in its next frame, the key's release (a tenth of a second
    // later, as a finger lifts) brings the request in.
    for (const want of [true, false]) {
      await p.keyboard.press('F11', { delay: 100 });
      let now = await size();
      for (let i = 0; i < 30 && !!now.full !== want; ++i) {
        await new Promise((r) => setTimeout(r, 100));
        now = await size();
      }
      await new Promise((r) => setTimeout(r, 800));
      fullScreen.push({ ...(await size()), full: now.full });
      await p.screenshot({ path: path.join(outDir, `web-hidpi-table-${want ? 'full' : 'back'}.png`) });
    }
    // Full screen left by the browser (Escape there): one F11 brings it back.
    await p.keyboard.press('F11', { delay: 100 });
    for (let i = 0; i < 30 && !(await size()).full; ++i) await new Promise((r) => setTimeout(r, 100));
    await p.evaluate(() => document.exitFullscreen());
    for (let i = 0; i < 30 && (await size()).full; ++i) await new Promise((r) => setTimeout(r, 100));
    await new Promise((r) => setTimeout(r, 300));
    await p.keyboard.press('F11', { delay: 100 });
    let again = await size();
    for (let i = 0; i < 30 && !again.full; ++i) {
      await new Promise((r) => setTimeout(r, 100));
      again = await size();
    }
    fullAgain = again.full;
    await p.evaluate(() => document.fullscreenElement && document.exitFullscreen());
    for (let i = 0; i < 30 && (await size()).full; ++i) await new Promise((r) => setTimeout(r, 100));
    // A smaller window: the canvas follows it, at the same pixel ratio.
    await p.setViewport({ width: 700, height: 500, deviceScaleFactor: 2 });
    let now = await size();
    for (let i = 0; i < 30 && now.width !== 1400; ++i) {
      await new Promise((r) => setTimeout(r, 100));
      now = await size();
    }
    await new Promise((r) => setTimeout(r, 800));
    resized = await size();
    await p.screenshot({ path: path.join(outDir, 'web-hidpi-table-700x500.png') });
  });
console.log(`idle table: the graphics process used ${idleGpu} % of a core (1800x1120 pixels)`);
console.log(`hidpi canvas: ${JSON.stringify(canvasSize)}; full screen: ${JSON.stringify(fullScreen)}; ` +
  `resized: ${JSON.stringify(resized)}`);
if (!fullAgain) fail('after the browser left full screen, F11 did not bring it back');
if (!resized || resized.width !== 1400 || resized.height !== 1000 || resized.cssWidth !== 700 || resized.cssHeight !== 500)
  fail(`hidpi: the canvas did not follow the window to 700x500: ${JSON.stringify(resized)}`);
if (!canvasSize || canvasSize.width !== 2 * canvasSize.cssWidth || canvasSize.height !== 2 * canvasSize.cssHeight)
  fail(`hidpi: the canvas's drawing buffer is not twice its page size: ${JSON.stringify(canvasSize)}`);
if (fullScreen.length !== 2 || !fullScreen[0].full || fullScreen[1].full)
  fail(`F11 did not take the page to full screen and back: ${JSON.stringify(fullScreen)}`);
else if (fullScreen.some((f) => f.width !== 1800 || f.height !== 1120 || f.cssWidth !== 900 || f.cssHeight !== 560))
  fail(`in and out of full screen the canvas does not fill the page at its pixel ratio: ${JSON.stringify(fullScreen)}`);

// Last, so that the table the touch phase joins still has the first page's player at it.
const visits = await measureVisits();
console.log(`visits at 20 Mbit/s: first ${visits[0].bytes} bytes, lobby after ${visits[0].ms} ms; ` +
  `second ${visits[1].bytes} bytes, lobby after ${visits[1].ms} ms`);
console.log(`largest downloads: first visit ${visits[0].largest}; second ${visits[1].largest}`);
console.log(`loading screen: "${visits.loading}"`);
if (!/^Loading [0-9.]+ MB of [0-9.]+ MB · [0-9]+%$|^Starting/.test(visits.loading))
  fail(`the loading screen did not show the download's progress: "${visits.loading}"`);
console.log(`visit at 2200 device pixels: ${visits[2].bytes} bytes, lobby after ${visits[2].ms} ms`);
if (visits.some((v) => v.ms < 0)) fail('a measured visit did not reach the lobby');
if (visits[0].big || visits[1].big) fail('a screen of 1280 pixels downloaded the 2048 art set');
if (!visits[2].big) fail('a screen of 2200 device pixels did not download the 2048 art set');

const fileNames = ['zempoker.js', 'zempoker.wasm', 'zempoker.data', 'zempoker-2048.data'];
const files = fileNames.map((f) => fs.statSync(path.join(webDir, f)).size);
const brotli = fileNames.map((f) => (fs.existsSync(path.join(webDir, `${f}.br`)) ? fs.statSync(path.join(webDir, `${f}.br`)).size : -1));

console.log(`steps: ${steps.join(', ')}`);
console.log(`page load to lobby: ${lobbyMs} ms`);
console.log(`files: js ${files[0]}, wasm ${files[1]}, data ${files[2]}, 2048 data ${files[3]} bytes; ` +
  `brotli ${brotli.join(', ')}`);
console.log(`buy hook calls: ${JSON.stringify(record.buys)}, answers: ${JSON.stringify(record.answers)}`);
if (result !== 'done') fail(`the client's script ${result || 'did not finish'}`);
const refused = lines.filter((l) => l.startsWith('[csp]'));
if (refused.length) fail(`the page's policy refused ${refused.join(' / ')}`);
// Every account of this run is new: each first lobby must have offered its welcome gift.
for (const [who, taken] of [['the registered player', steps], ['the touch guest', touched.steps], ['the hidpi guest', hidpi.steps]])
  if (!taken.some((s) => /(clicked|tapped) COLLECT$/.test(s))) fail(`${who}'s first lobby offered no welcome gift`);
if (lobbyMs < 0) fail('the lobby was never shown');
if (record.buys.length !== 1) fail(`expected one buy hook call, saw ${record.buys.length}`);
else {
  const [uid, offerId] = record.buys[0];
  if (uid !== String(account.user_id)) fail(`the buy hook got player "${uid}", not ${account.user_id}`);
  if (!(offerId > 0)) fail(`the buy hook got no offer: ${offerId}`);
}
console.log(`opened: ${JSON.stringify(record.opened)}`);
if (offLoopback.length) fail(`requests left loopback: ${offLoopback.join(', ')}`);
if (failedRequests.length) fail(`requests failed: ${failedRequests.join(', ')}`);
if (appEvents.length) fail(`the page posted Facebook app events: ${appEvents.join(', ')}`);
// A page buys through its buy hook: it has no store of its own to set up.
const storeLines = lines.filter((l) => /^\[store\] .*(public key|not supported)/.test(l));
if (storeLines.length) fail(`the page set up a store: ${storeLines.join(' / ')}`);
if (record.opened.length !== 1 || !/^https?:\/\//.test(record.opened[0][0]) || record.opened[0][1] !== '_blank')
  fail('the context menu entry did not open the maker\'s site in a new window');
if (process.exitCode || process.env.ZEM_WEB_TEST_LOG) console.log(`client output:\n${lines.join('\n')}`);
clearTimeout(deadline);
await cleanup();
