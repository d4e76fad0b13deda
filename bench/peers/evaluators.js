// Seven-card evaluators published on npm, timed the way bench_holdem BM_Evaluate7Random times ours:
// one million random seven-card hands made before the timing, each evaluated once per pass; the
// best of three passes. Prints one line per evaluator: "NAME evaluations_per_second N checksum C".
// Run with NODE_PATH pointing at a node_modules folder that holds `phe` and `poker-evaluator`.
'use strict';

const kHands = 1 << 20;
const kPasses = 3;

// A small seeded generator (xorshift32): the same hands on every run.
let state = 1;
function below(n) {
  state ^= state << 13; state >>>= 0;
  state ^= state >>> 17;
  state ^= state << 5; state >>>= 0;
  return state % n;
}

// Cards 0..51; a partial Fisher-Yates shuffle per hand.
const hands = new Uint8Array(kHands * 7);
const deck = Array.from({ length: 52 }, (_, i) => i);
for (let h = 0; h < kHands; ++h) {
  for (let i = 0; i < 7; ++i) {
    const j = i + below(52 - i);
    const t = deck[i]; deck[i] = deck[j]; deck[j] = t;
    hands[h * 7 + i] = deck[i];
  }
}

function time(name, evaluateOne) {
  let best = Infinity, checksum = 0;
  const cards = new Array(7);
  for (let pass = 0; pass < kPasses; ++pass) {
    let sum = 0;
    const t0 = process.hrtime.bigint();
    for (let h = 0; h < kHands; ++h) {
      for (let i = 0; i < 7; ++i) cards[i] = hands[h * 7 + i];
      sum += evaluateOne(cards);
    }
    const seconds = Number(process.hrtime.bigint() - t0) / 1e9;
    best = Math.min(best, seconds);
    checksum = sum;
  }
  console.log(`${name} evaluations_per_second ${Math.round(kHands / best)} checksum ${checksum}`);
}

const which = process.argv.slice(2);
const wanted = (name) => which.length === 0 || which.includes(name);

if (wanted('phe')) {
  // A port of the perfect-hash evaluator (PokerHandEvaluator): codes 0..51 are rank * 4 + suit.
  const phe = require('phe');
  time('phe', (c) => phe.evaluateCardCodes(c));
}
if (wanted('poker-evaluator')) {
  // The two-plus-two lookup table (a 124 MB file): cards 1..52.
  const pe = require('poker-evaluator');
  time('poker-evaluator', (c) => pe.evalHand([c[0] + 1, c[1] + 1, c[2] + 1, c[3] + 1, c[4] + 1, c[5] + 1, c[6] + 1]).value);
}
