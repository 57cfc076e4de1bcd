// The media files added beside the program (SOUND_FILES and MEDIA_FILES of facts.js), shown in a list.
import { MEDIA_FILES, SOUND_FILES } from './facts.js';

// Found in any letter case, as the slots find them.
function slotOf(name) {
  const sound = SOUND_FILES.indexOf(name.toLowerCase());
  if (sound >= 0) return `sound ${sound + 1}`;
  const movie = MEDIA_FILES.indexOf(name.toLowerCase());
  if (movie >= 0) return `movie ${movie + 1}`;
  return `no slot: name it ${SOUND_FILES[0]} ... ${SOUND_FILES.at(-1)} or ${MEDIA_FILES[0]} ... ${MEDIA_FILES.at(-1)}`;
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
