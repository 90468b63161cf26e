// velloc --dap under the debug adapter test client published for VS Code's debuggers
// (@vscode/debugadapter-testsupport): a session that stops at a breakpoint, reads variables,
// steps, and continues to the end.
// usage: NODE_PATH=editors/vscode/node_modules node dap_testsupport_test.js VELLOC
// Exits with 77 (skipped) when the client is not installed.
const assert = require('assert');
const path = require('path');
const fs = require('fs');
let DebugClient;
try {
  ({ DebugClient } = require('@vscode/debugadapter-testsupport'));
} catch (e) {
  console.log('@vscode/debugadapter-testsupport is not installed: ./dev editors installs it');
  process.exit(77); // CTest: skipped
}

const velloc = process.argv[2];
const walk = fs.realpathSync(path.join(__dirname, 'dap_scripts', 'walk.vs'));
const lines = fs.readFileSync(walk, 'utf8').split('\n');
const lineOf = (text) => lines.findIndex((l) => l.includes(text)) + 1;

async function main() {
  // The client starts "runtime executable": velloc --dap.
  const dc = new DebugClient(velloc, '--dap', 'velloc');
  dc.defaultTimeout = 20000;
  await dc.start();
  const stop = lineOf('int t = total(values);');
  await dc.hitBreakpoint({ program: walk, args: ['x'] }, { path: walk, line: stop });
  console.log(`stopped at the breakpoint, line ${stop}`);

  const frames = (await dc.stackTraceRequest({ threadId: 1 })).body.stackFrames;
  assert.strictEqual(frames[0].name, 'int main()');
  const scopes = (await dc.scopesRequest({ frameId: frames[0].id })).body.scopes;
  const locals = (await dc.variablesRequest({ variablesReference: scopes[0].variablesReference }))
    .body.variables;
  const p = locals.find((v) => v.name === 'p');
  const members = (await dc.variablesRequest({ variablesReference: p.variablesReference })).body
    .variables;
  assert.deepStrictEqual(members.map((m) => [m.name, m.value]), [['x', '3'], ['y', '4']]);
  console.log('read p: x = 3, y = 4');
  const value = await dc.evaluateRequest({ expression: 'values[2] * 10', frameId: frames[0].id });
  assert.strictEqual(value.body.result, '30');
  console.log('evaluated values[2] * 10 = 30');

  await Promise.all([dc.nextRequest({ threadId: 1 }), dc.assertStoppedLocation('step', { line: stop + 1 })]);
  console.log(`stepped to line ${stop + 1}`);
  const t = (await dc.evaluateRequest({ expression: 't', frameId: 1 })).body.result;
  assert.strictEqual(t, '6');
  console.log('t = 6 after the step');

  const exited = dc.waitForEvent('exited');
  await Promise.all([dc.continueRequest({ threadId: 1 }), dc.assertOutput('stdout', 'total 6 sum 7'),
    dc.waitForEvent('terminated')]);
  assert.strictEqual((await exited).body.exitCode, 13);
  console.log('continued to the end: output "total 6 sum 7", exit code 13');
  await dc.stop();
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
