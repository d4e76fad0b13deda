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
const deadline = setTimeout(() => { fail('the run took over 150 s'); cleanup(); process.exit(1); }, 150000);
const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'zem-web-test-'));
fs.mkdirSync(outDir, { recursive: true });
let server, browser;
async function cleanup() {
  if (browser) await browser.close().catch(() => {});
  if (server) server.kill('SIGKILL');
  fs.rmSync(tmp, { recursive: true, force: true, maxRetries: 5 });
}

// zem-server on a free loopback port, serving the build's files under /web/.
server = spawn(serverBin, ['--listen', '127.0.0.1:0', '--data', path.join(tmp, 'data'), '--web', webDir,
  '--sims', '0', '--no-pacing'], { stdio: ['ignore', 'pipe', 'pipe'] });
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
const script = `
wait-scene Lobby within 60
wait-text GO TO BANK within 20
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

browser = await puppeteer.launch({
  executablePath: chromium, headless: true, userDataDir: path.join(tmp, 'profile'),
  args: ['--no-sandbox', '--disable-gpu', '--enable-unsafe-swiftshader', '--use-gl=angle', '--use-angle=swiftshader'],
});
const page = await browser.newPage();
await page.setViewport({ width: 1280, height: 720 });
// Before the page's own scripts: the script file and its argument for the client, and a record
// of the page hook calls.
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
page.on('request', (r) => {
  const url = new URL(r.url());
  if (!['127.0.0.1', 'localhost', '[::1]'].includes(url.hostname) && url.protocol !== 'data:') offLoopback.push(r.url());
});
// And reaches what it asks for (a request the page itself dropped on leaving is no failure).
const failedRequests = [];
page.on('requestfailed', (r) => {
  const why = r.failure()?.errorText || '';
  lines.push(`request failed: ${r.url()} ${why}`);
  if (!why.includes('ERR_ABORTED')) failedRequests.push(`${r.url()} (${why})`);
});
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

const files = ['zempoker.js', 'zempoker.wasm', 'zempoker.data'].map((f) => fs.statSync(path.join(webDir, f)).size);

console.log(`steps: ${steps.join(', ')}`);
console.log(`page load to lobby: ${lobbyMs} ms`);
console.log(`files: js ${files[0]}, wasm ${files[1]}, data ${files[2]} bytes`);
console.log(`buy hook calls: ${JSON.stringify(record.buys)}, answers: ${JSON.stringify(record.answers)}`);
if (result !== 'done') fail(`the client's script ${result || 'did not finish'}`);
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
if (record.opened.length !== 1 || !/^https?:\/\//.test(record.opened[0][0]) || record.opened[0][1] !== '_blank')
  fail('the context menu entry did not open the maker\'s site in a new window');
if (process.exitCode) console.log(`client output:\n${lines.join('\n')}`);
clearTimeout(deadline);
await cleanup();
