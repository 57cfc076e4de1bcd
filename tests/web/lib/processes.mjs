// The helper processes of a test run (an X server, a sound server, a WebDriver server) and its
// scratch folders: each ended or removed when it is done with, and whatever is left when the
// run ends, however it ends.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const groups = new Set();   // process group ids still running
const folders = new Set();

function killGroup(pid, signal) {
  try {
    process.kill(-pid, signal);
  } catch {
    // Gone already.
  }
}

process.on('exit', () => {
  for (const pid of groups) killGroup(pid, 'SIGKILL');
  for (const folder of folders) rmSync(folder, { recursive: true, force: true });
});
// A run interrupted still goes through the exit above.
for (const signal of ['SIGINT', 'SIGTERM', 'SIGHUP']) {
  process.on(signal, () => process.exit(128 + { SIGINT: 2, SIGTERM: 15, SIGHUP: 1 }[signal]));
}

// A fresh folder under the system's temporary folder, removed by remove() or at exit.
export function scratchFolder(prefix) {
  const path = mkdtempSync(join(tmpdir(), prefix));
  folders.add(path);
  return {
    path,
    remove: () => {
      folders.delete(path);
      rmSync(path, { recursive: true, force: true });
    },
  };
}

// Starts a command in a process group of its own, so that stop() ends it with every process it
// started (a WebDriver server's browser, that browser's own processes). stdio as spawn takes it.
export function startHelper(command, args, { env = process.env, stdio = 'ignore' } = {}) {
  const child = spawn(command, args, { env, stdio, detached: true });
  groups.add(child.pid);
  const exited = new Promise((resolve) => {
    child.on('exit', resolve);
    child.on('error', resolve);
  });
  return {
    child,
    exited,
    // Asks the group to end, and kills it if it has not within a second.
    async stop() {
      if (!groups.has(child.pid)) return;
      killGroup(child.pid, 'SIGTERM');
      const timer = setTimeout(() => killGroup(child.pid, 'SIGKILL'), 1000);
      await exited;
      clearTimeout(timer);
      // The leader may go first: the rest of its group goes with it.
      killGroup(child.pid, 'SIGKILL');
      groups.delete(child.pid);
    },
  };
}

// A TCP port free on 127.0.0.1 now, for a server that must be told its port.
export async function freePort() {
  const server = createServer();
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const { port } = server.address();
  await new Promise((resolve) => server.close(resolve));
  return port;
}

// Waits until check() yields something truthy (checked every 50 ms), and gives it; fails with
// what's message after ms.
export async function waitUntil(check, ms, what) {
  const end = Date.now() + ms;
  for (;;) {
    const got = await check().catch(() => null);
    if (got) return got;
    if (Date.now() > end) throw new Error(`${what} did not happen within ${ms / 1000} s`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}
