// Programs in the page's link: raw DEFLATE in base64url after "#code=", the key pad after "&keys=",
// and reading such links safely.

export const MAX_PROGRAM_BYTES = 1024 * 1024;

export class LinkError extends Error {}

// Bytes as base64 text (a published game's files are kept so too).
export function toBase64(bytes) {
  let binary = '';
  for (let i = 0; i < bytes.length; i += 0x8000) {
    binary += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
  }
  return btoa(binary);
}

function toBase64Url(bytes) {
  return toBase64(bytes).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

function fromBase64Url(text) {
  if (!/^[A-Za-z0-9_-]+$/.test(text) || text.length % 4 === 1) {
    throw new LinkError('its code is not base64url text');
  }
  const binary = atob(text.replace(/-/g, '+').replace(/_/g, '/'));
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
  return bytes;
}

export async function deflate(bytes) {
  const stream = new Blob([bytes]).stream().pipeThrough(new CompressionStream('deflate-raw'));
  return new Uint8Array(await new Response(stream).arrayBuffer());
}

// Input goes in small pieces and output is read as it comes, so a small link that would inflate
// to gigabytes is stopped once it passes the limit instead of filling memory first.
export async function inflateLimited(bytes, limit) {
  const ds = new DecompressionStream('deflate-raw');
  const writer = ds.writable.getWriter();
  const reader = ds.readable.getReader();
  const feeding = (async () => {
    for (let i = 0; i < bytes.length; i += 256) {
      await writer.write(bytes.subarray(i, i + 256));
    }
    await writer.close();
  })();
  feeding.catch(() => {}); // its failure shows on the reading side
  const chunks = [];
  let total = 0;
  try {
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      total += value.length;
      if (total > limit) {
        reader.cancel().catch(() => {});
        writer.abort().catch(() => {});
        throw new LinkError(`its program is larger than ${limit} bytes`);
      }
      chunks.push(value);
    }
  } catch (e) {
    if (e instanceof LinkError) throw e;
    throw new LinkError('its code is not a compressed program');
  }
  const out = new Uint8Array(total);
  let at = 0;
  for (const c of chunks) { out.set(c, at); at += c.length; }
  return out;
}

export async function encodeProgram(bytes) {
  return toBase64Url(await deflate(bytes));
}

// The fields of a fragment, "code=...&keys=...", as they are written; the first of a name counts.
function fragmentFields(hash) {
  const fragment = hash.startsWith('#') ? hash.slice(1) : hash;
  const fields = new Map();
  for (const field of fragment.split('&')) {
    const eq = field.indexOf('=');
    if (eq > 0 && !fields.has(field.slice(0, eq))) fields.set(field.slice(0, eq), field.slice(eq + 1));
  }
  return fields;
}

// The program bytes of a "#code=..." fragment; null when the fragment holds no program.
export async function programFromFragment(hash) {
  const code = fragmentFields(hash).get('code');
  if (code === undefined) return null;
  return inflateLimited(fromBase64Url(code), MAX_PROGRAM_BYTES);
}

// The key pad a fragment names ("&keys=ArrowLeft,ArrowRight,Space"), as written; null for none.
export function keysFromFragment(hash) {
  const keys = fragmentFields(hash).get('keys');
  if (keys === undefined) return null;
  try {
    return decodeURIComponent(keys);
  } catch {
    return keys;
  }
}

// keys: the codes of the pad the link names (none: the whole pad).
export async function shareLink(bytes, location, keys = []) {
  const base = location.href.split('#')[0];
  const pad = keys.length ? `&keys=${keys.map(encodeURIComponent).join(',')}` : '';
  return `${base}#code=${await encodeProgram(bytes)}${pad}`;
}
