// The shipped examples: examples/index.json lists them (with the media files each needs), the files are beside it.

const entries = new Map(); // name -> { name, title, files }

const safePath = (path) => typeof path === 'string' && /^[\w.-]+(\/[\w.-]+)*$/.test(path) && !path.includes('..');

export async function loadExampleList(select) {
  const response = await fetch('examples/index.json');
  if (!response.ok) throw new Error(`examples/index.json: ${response.status}`);
  const list = await response.json();
  if (!Array.isArray(list)) throw new Error('examples/index.json is not a list');
  for (const entry of list) {
    if (!entry || !safePath(entry.name) || entries.has(entry.name)) continue;
    const files = Array.isArray(entry.files) ? entry.files.filter(safePath) : [];
    entries.set(entry.name, { name: entry.name, files });
    const option = document.createElement('option');
    option.value = entry.name;
    option.textContent = entry.title ? `${entry.name}: ${entry.title}` : entry.name;
    option.title = option.textContent;
    select.append(option);
  }
}

async function fetchBytes(path) {
  const response = await fetch(`examples/${path.split('/').map(encodeURIComponent).join('/')}`);
  if (!response.ok) throw new Error(`${path}: ${response.status} ${response.statusText}`);
  return new Uint8Array(await response.arrayBuffer());
}

// The example's program bytes and its media files, each as [its name beside the program, Blob].
export async function loadExample(name) {
  const entry = entries.get(name) ?? { name, files: [] };
  const [bytes, ...media] = await Promise.all([entry.name, ...entry.files].map(fetchBytes));
  const files = entry.files.map((path, i) => [path.split('/').pop(), new Blob([media[i]])]);
  return { bytes, files };
}
