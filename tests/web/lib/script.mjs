// Plays a session in the desktop's script format (README, "Scripts") on the page by touch:
//   <seconds> click <widget name> | click <x> <y>
//   <seconds> down|move|up <x> <y>
//   <seconds> drag <x1> <y1> <x2> <y2> [<seconds, default 0.25>]
//   <seconds> screenshot <file.png>
//   <seconds> quit
// Coordinates are the page's CSS pixels (the phone's points). A click by name asks the page
// where the widget is (window.tfProbe) and waits for it to be on screen and uncovered, as the
// desktop's player does, but for longer: a software renderer on a busy machine is slow. Key
// steps have no touch form and are refused.

export function parseScript(text) {
  const steps = [];
  text.split('\n').forEach((raw, index) => {
    const words = [];
    let rest = raw;
    for (;;) {
      rest = rest.trimStart();
      if (!rest || rest[0] === '#') break;
      if (rest[0] === '"') {
        const end = rest.indexOf('"', 1);
        if (end < 0) throw new Error(`line ${index + 1}: an open quote`);
        words.push(rest.slice(1, end));
        rest = rest.slice(end + 1);
      } else {
        const m = rest.match(/^[^\s#]+/);
        words.push(m[0]);
        rest = rest.slice(m[0].length);
      }
    }
    if (!words.length) return;
    const line = index + 1;
    const time = Number(words[0]);
    if (!Number.isFinite(time) || time < 0) throw new Error(`line ${line}: no time`);
    const kind = words[1];
    const numbers = words.slice(2).map(Number);
    const step = { line, time, kind };
    if (kind === 'click' && words.length === 3) step.name = words[2];
    else if (['click', 'down', 'move', 'up'].includes(kind) && words.length === 4 &&
             numbers.every(Number.isFinite)) [step.x, step.y] = numbers;
    else if (kind === 'drag' && (words.length === 6 || words.length === 7) &&
             numbers.every(Number.isFinite)) {
      [step.x, step.y, step.x2, step.y2] = numbers;
      step.duration = words.length === 7 ? numbers[4] : 0.25;
    } else if (kind === 'screenshot' && words.length === 3) step.file = words[2];
    else if (kind === 'quit' && words.length === 2) {
      // nothing more
    } else throw new Error(`line ${line}: '${raw.trim()}' is no touch step`);
    steps.push(step);
  });
  return steps.sort((a, b) => a.time - b.time || a.line - b.line);
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Where the page says the widget can be touched: {x, y}, or {why} while it cannot.
export async function pointOf(page, name) {
  return page.evaluate((n) => (window.tfProbe ? window.tfProbe.pointOf(n) : { why: 'no probe' }),
                       name);
}

export async function waitForPoint(page, name, ms) {
  const until = Date.now() + ms;
  let last;
  while (Date.now() < until) {
    last = await pointOf(page, name);
    if (last && last.x !== undefined) return last;
    await sleep(50);
  }
  throw new Error(`'${name}' never became touchable in ${ms} ms (${last && last.why})`);
}

// Plays `steps` from now; a click by name waits up to `clickWaitMs`, the later steps behind it.
// A screenshot step calls `shoot` with its file name (by default: saved under that name).
export async function playScript(page, steps, { clickWaitMs = 30000, shoot } = {}) {
  const touch = page.touchscreen;
  let origin = Date.now();
  for (const s of steps) {
    const due = origin + s.time * 1000;
    if (due > Date.now()) await sleep(due - Date.now());
    if (s.kind === 'click') {
      const at = s.name ? await waitForPoint(page, s.name, clickWaitMs) : s;
      // Steps keep their spacing after a wait.
      origin += Math.max(0, Date.now() - due);
      await touch.touchStart(at.x, at.y);
      await sleep(50);
      await touch.touchEnd();
    } else if (s.kind === 'down') {
      await touch.touchStart(s.x, s.y);
    } else if (s.kind === 'move') {
      await touch.touchMove(s.x, s.y);
    } else if (s.kind === 'up') {
      await touch.touchEnd();
    } else if (s.kind === 'drag') {
      await touch.touchStart(s.x, s.y);
      const moves = Math.max(2, Math.round(s.duration * 30));
      for (let i = 1; i <= moves; i++) {
        await touch.touchMove(s.x + ((s.x2 - s.x) * i) / moves, s.y + ((s.y2 - s.y) * i) / moves);
        await sleep((s.duration * 1000) / moves);
      }
      await touch.touchEnd();
    } else if (s.kind === 'screenshot') {
      if (shoot) await shoot(s.file);
      else await page.screenshot({ path: s.file });
    } else if (s.kind === 'quit') {
      return;
    }
  }
}
