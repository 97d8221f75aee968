// The web build plays the game as the desktop build does: every level's designed shot, played
// by the headless runner built both ways (natively and with emscripten, run by node), is won or
// lost in the same frame, with the balls where the desktop's are. Both use their own C library's
// sines and arc tangents, which may differ in the last bit, so positions are held to a millionth
// of a pixel rather than to the bit (bench/RESULTS.md counts how often the bits differ).
//
// Needs: FLAGSHOT_SIM (the native flagshot-sim), FLAGSHOT_SIM_WEB (build/web/node/flagshot-sim.js),
// FLAGSHOT_LEVELS (the levels folder).
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { execFileSync } = require('node:child_process');

const levelsDir = process.env.FLAGSHOT_LEVELS;
const frames = 400;  // after the release: every designed shot has shown its panel by then

function designedShots() {
  const shots = [];
  for (const name of fs.readdirSync(levelsDir)) {
    const m = /^level(\d+)\.tmj$/.exec(name);
    if (!m) continue;
    const map = JSON.parse(fs.readFileSync(path.join(levelsDir, name), 'utf8'));
    const shot = (map.properties || []).find((p) => p.name === 'shot');
    if (!shot) continue;
    const [knob, x, y, release] = shot.value.split(/\s+/).map(Number);
    shots.push({ level: Number(m[1]), knob, x, y, release });
  }
  return shots.sort((a, b) => a.level - b.level);
}

function script(shots) {
  const lines = [];
  for (const s of shots) {
    lines.push(`set global level ${s.level}`, `goto level${s.level}`,
      `set obj_hizayar y ${s.knob}`, `frame ${s.release}`, `down 0 ${s.x} ${s.y}`, 'frame',
      'up 0');
    for (let f = 0; f < frames; f += 10) lines.push('frame 10', 'print obj_tebriklerpanel count',
      'print obj_failpanel count');
    lines.push('dump');
  }
  return lines.join('\n') + '\n';
}

function play(command, args, text) {
  return execFileSync(command, args, { input: text, encoding: 'utf8', maxBuffer: 1 << 28 })
    .trim().split('\n').map((line) => JSON.parse(line));
}

// Per level: the first frame a panel stood, which panel, and the last dump.
function outcomes(lines) {
  const out = new Map();
  for (const line of lines) {
    const level = Number(line.room.replace('level', ''));
    if (!out.has(level)) out.set(level, { panel: null, at: null, dump: null });
    const o = out.get(level);
    if (line.expr && line.value > 0 && o.panel === null) {
      o.panel = line.expr.split(' ')[0];
      o.at = line.frame;
    }
    if (line.instances) o.dump = line;
  }
  return out;
}

test('every designed shot ends in the same frame the same way on the web as on the desktop',
  { timeout: 240000 }, () => {
    for (const v of ['FLAGSHOT_SIM', 'FLAGSHOT_SIM_WEB', 'FLAGSHOT_LEVELS'])
      assert.ok(process.env[v] && fs.existsSync(process.env[v]), `${v} missing: run make web`);
    const shots = designedShots();
    assert.equal(shots.length, 90, 'every level names its designed shot');
    const text = script(shots);
    const desktop = outcomes(play(process.env.FLAGSHOT_SIM, [], text));
    const web = outcomes(play('node', [process.env.FLAGSHOT_SIM_WEB], text));
    for (const { level } of shots) {
      const d = desktop.get(level), w = web.get(level);
      assert.ok(d.panel, `level ${level}: the designed shot shows no panel on the desktop`);
      assert.deepEqual([w.panel, w.at], [d.panel, d.at], `level ${level} ends otherwise on the web`);
      const balls = (dump) => dump.instances.filter((i) => i.kind === 'obj_ball' ||
        i.kind === 'obj_balldiger');
      const db = balls(d.dump), wb = balls(w.dump);
      assert.equal(wb.length, db.length);
      for (let i = 0; i < db.length; i++) {
        const gap = Math.hypot(wb[i].x - db[i].x, wb[i].y - db[i].y);
        assert.ok(gap < 1e-6, `level ${level}: ${db[i].kind} ${gap} px from the desktop's`);
      }
    }
  });
