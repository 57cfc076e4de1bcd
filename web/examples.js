// The shipped examples: examples/index.json lists them, the files are beside it.

export async function loadExampleList(select) {
  const response = await fetch('examples/index.json');
  if (!response.ok) throw new Error(`examples/index.json: ${response.status}`);
  const list = await response.json();
  if (!Array.isArray(list)) throw new Error('examples/index.json is not a list');
  for (const entry of list) {
    if (!entry || typeof entry.name !== 'string' || !/^[\w.-]+$/.test(entry.name)) continue;
    const option = document.createElement('option');
    option.value = entry.name;
    option.textContent = entry.title ? `${entry.name}: ${entry.title}` : entry.name;
    select.append(option);
  }
}

export async function loadExample(name) {
  const response = await fetch(`examples/${encodeURIComponent(name)}`);
  if (!response.ok) throw new Error(`${response.status} ${response.statusText}`);
  return new Uint8Array(await response.arrayBuffer());
}
