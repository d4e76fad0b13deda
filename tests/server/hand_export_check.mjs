// Reads exported hand histories with the independent parser @poker-apprentice/hand-history-parser
// and checks that what it reads agrees with our hand records: hand and table numbers, blinds,
// seats and stacks, the hero, every action with its amount, the board, the cards, the chips
// given back, the showdown and every pot's winners, and that each player's chips add up to the
// stack the record ends with.
//   node hand_export_check.mjs NODE_DIR EXPORT_JSON
// EXPORT_JSON: [{"record": <hand record>, "text": <the hand as exported>}, ...].
// Exit 0 when every hand agrees, 1 on a difference, 77 (skip) when the parser is not installed.
import { createRequire } from 'node:module';
import { readFileSync } from 'node:fs';
import path from 'node:path';

const [nodeDir, exportFile] = process.argv.slice(2);
let parser;
try {
  parser = createRequire(path.join(path.resolve(nodeDir), 'package.json'))('@poker-apprentice/hand-history-parser');
} catch (e) {
  console.log(`SKIP: @poker-apprentice/hand-history-parser is not installed in ${nodeDir} (scripts/node-tools installs it)`);
  process.exit(77);
}

const exported = JSON.parse(readFileSync(exportFile, 'utf8'));
const problems = [];
const counts = { hands: 0, actions: 0, sidePots: 0, showdowns: 0, returns: 0 };

function expectEqual(where, got, want) {
  const g = JSON.stringify(got), w = JSON.stringify(want);
  if (g !== w) problems.push(`${where}: parser read ${g}, we wrote ${w}`);
}

for (const { record, text } of exported) {
  const where = `hand ${record.hand}`;
  let parsed;
  try {
    parsed = await parser.parseHand({ hand: text });
  } catch (e) {
    problems.push(`${where}: not read (${e.constructor.name})\n${text}`);
    continue;
  }
  ++counts.hands;
  const { info, players, actions } = parsed;
  expectEqual(`${where} number`, [info.site, info.handNumber, info.tableNumber], ['ignition', String(record.hand), String(record.table.id)]);
  expectEqual(`${where} time`, info.timestamp.getTime() / 1000, record.time);
  expectEqual(`${where} blinds`, info.blinds, record.blinds.map((b) => String(b.amount)));

  // Seats, stacks and the hero.
  const seatOf = new Map(players.map((p) => [p.name, p.seatNumber]));
  expectEqual(`${where} seats`, players.map((p) => [p.seatNumber, p.chipStack, p.isHero]),
    record.seats.map((s) => [s.seat, String(s.stack), record.viewer.role === 'player' && record.viewer.seat === s.seat]));

  // The players' actions in order. The format writes an all-in call and an all-in bet alike; the
  // parser tells them apart from the line before, so either reading counts for those two.
  const played = actions.filter((a) => ['fold', 'check', 'call', 'bet', 'raise'].includes(a.type));
  expectEqual(`${where} action count`, played.length, record.actions.length);
  record.actions.forEach((ours, i) => {
    const a = played[i];
    if (!a) return;
    ++counts.actions;
    const at = `${where} action ${i + 1}`;
    expectEqual(`${at} seat`, seatOf.get(a.playerName), ours.seat);
    const kinds = ours.allIn && (ours.act === 'call' || ours.act === 'bet') ? ['call', 'bet'] : [ours.act];
    if (!kinds.includes(a.type)) problems.push(`${at}: parser read ${a.type}, we wrote ${ours.act}`);
    if (ours.act !== 'fold' && ours.act !== 'check') {
      expectEqual(`${at} amount`, a.amount, String(ours.amount));
      expectEqual(`${at} all-in`, a.isAllIn, ours.allIn);
    }
    if (ours.act === 'raise') expectEqual(`${at} raise to`, a.totalBet, String(ours.to));
  });

  // The board and the cards.
  expectEqual(`${where} board`, actions.filter((a) => a.type === 'deal-board').flatMap((a) => a.cards), record.board);
  expectEqual(`${where} cards`,
    actions.filter((a) => a.type === 'deal-hand').map((a) => [seatOf.get(a.playerName), a.cards]).sort((x, y) => x[0] - y[0]),
    record.seats.filter((s) => s.cards.length === 2).map((s) => [s.seat, s.cards]));
  const shown = actions.filter((a) => a.type === 'showdown').map((a) => seatOf.get(a.playerName)).sort((x, y) => x - y);
  expectEqual(`${where} showdown`, shown, record.seats.filter((s) => s.shown).map((s) => s.seat));
  counts.showdowns += shown.length > 0 ? 1 : 0;

  // Every pot's winners: the main pot, then the side pots.
  const awards = actions.filter((a) => a.type === 'award-pot');
  expectEqual(`${where} winners`, awards.map((a) => [seatOf.get(a.playerName), a.amount, a.isSidePot]),
    record.pots.flatMap((p, k) => p.winners.map((w) => [w.seat, String(w.amount), k > 0])));
  counts.sidePots += record.pots.length > 1 ? 1 : 0;

  // Each player's chips as the parser reads them: the stack, less what went in, plus what came
  // back and what was won, is the stack the record ends with. (Blind posts are named by the blind,
  // so heads-up the dealer's small blind is read as the small blind's.)
  const sbSeat = record.blinds.find((b) => b.blind === 'small')?.seat;
  const chips = new Map(players.map((p) => [p.seatNumber, Number(p.chipStack)]));
  for (const a of actions) {
    let seat = seatOf.get(a.playerName);
    if (a.type === 'post' && a.playerName === 'Small Blind') seat = sbSeat;
    const amount = Number(a.amount ?? 0);
    if (['post', 'call', 'bet', 'raise'].includes(a.type)) chips.set(seat, chips.get(seat) - amount);
    if (a.type === 'return-bet') {
      chips.set(seat, chips.get(seat) + amount);
      ++counts.returns;
    }
    if (a.type === 'award-pot') chips.set(seat, chips.get(seat) + amount);
  }
  expectEqual(`${where} end stacks`, record.seats.map((s) => chips.get(s.seat)), record.seats.map((s) => s.endStack));
}

console.log(`read ${counts.hands} of ${exported.length} hands: ${counts.actions} actions, ${counts.showdowns} showdowns, ` +
  `${counts.sidePots} with side pots, ${counts.returns} uncalled bets given back`);
if (problems.length) {
  console.log(`${problems.length} differences; the first ones:\n` + problems.slice(0, 10).join('\n'));
  process.exit(1);
}
