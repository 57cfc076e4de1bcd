// The media files added beside the program: wav1.wav ... wav15.wav, mov1 ... mov9, shown in a list.

function slotOf(name) {
  const wav = /^wav([1-9]|1[0-5])\.wav$/i.exec(name);
  if (wav) return `sound ${wav[1]}`;
  const mov = /^mov([1-9])$/i.exec(name);
  if (mov) return `movie ${mov[1]}`;
  return 'no slot: name it wav1.wav ... wav15.wav or mov1 ... mov9';
}

export class MediaFiles {
  constructor(list) {
    this.list = list;
    this.files = new Map(); // name -> Blob
    this.render();
  }

  add(name, blob) {
    // The same name in another letter case is the same file, as the slots find it.
    for (const existing of this.files.keys()) {
      if (existing.toLowerCase() === name.toLowerCase()) this.files.delete(existing);
    }
    this.files.set(name, blob);
    this.render();
  }

  remove(name) {
    this.files.delete(name);
    this.render();
  }

  names() { return [...this.files.keys()]; }

  // What the slots load from at the start of a run.
  snapshot() { return new Map(this.files); }

  render() {
    this.list.replaceChildren();
    if (this.files.size === 0) {
      const empty = document.createElement('li');
      empty.className = 'empty';
      empty.textContent = 'No files. Sounds and movies go here: drop them on the page or use Add files.';
      this.list.append(empty);
      return;
    }
    for (const [name, blob] of [...this.files].sort(([a], [b]) => a.localeCompare(b))) {
      const item = document.createElement('li');
      const label = document.createElement('span');
      label.className = 'file-name';
      label.textContent = name;
      const info = document.createElement('span');
      info.className = 'file-info';
      info.textContent = `${blob.size} byte${blob.size === 1 ? '' : 's'}, ${slotOf(name)}`;
      const remove = document.createElement('button');
      remove.type = 'button';
      remove.textContent = 'Remove';
      remove.title = `Remove ${name}`;
      remove.addEventListener('click', () => this.remove(name));
      item.append(label, info, remove);
      this.list.append(item);
    }
  }
}
