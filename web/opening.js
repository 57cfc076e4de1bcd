// Programs and files into the page: the Open button, the examples menu, Add files, files dropped
// anywhere on the page, and the program of the page's link.
import { loadExample, loadExampleList } from './examples.js';
import { MAX_FILE_BYTES, MEDIA_FILES, PROGRAM_EXTENSIONS, PROGRAM_FILTER_NAME, SOUND_FILES } from './facts.js';
import { DEFAULT_PROGRAM_NAME } from './messages.js';
import { notKeysText } from './pad.js';
import { LinkError, keysFromFragment, programFromFragment } from './share.js';

const isProgramFile = (name) => PROGRAM_EXTENSIONS.some((extension) => name.toLowerCase().endsWith(`.${extension}`));

export class Opening {
  // elements: {open, openInput, add, addInput, examples, dropHint}; hooks: choosePad(text) shows the
  // key pad a link names and gives the names that are no key.
  constructor(elements, program, files, runner, status, hooks) {
    this.program = program;
    this.files = files;
    this.runner = runner;
    this.status = status;
    this.hooks = hooks;
    const { open, openInput, add, addInput, examples, dropHint } = elements;
    open.title = `Open a program: ${PROGRAM_FILTER_NAME}`;
    openInput.accept = PROGRAM_EXTENSIONS.flatMap((e) => [`.${e}`, `.${e.toUpperCase()}`]).join(',');
    add.title = `Add sounds (${SOUND_FILES[0]} ... ${SOUND_FILES.at(-1)})`
      + ` and movies (${MEDIA_FILES[0]} ... ${MEDIA_FILES.at(-1)})`;
    dropHint.textContent = `Drop a program (${PROGRAM_EXTENSIONS.map((e) => `.${e}`).join(', ')})`
      + ' or sounds and movies here';
    open.addEventListener('click', () => openInput.click());
    openInput.addEventListener('change', (e) => {
      if (e.target.files.length) this.openFile(e.target.files[0]);
      e.target.value = '';
    });
    add.addEventListener('click', () => addInput.click());
    addInput.addEventListener('change', (e) => {
      for (const file of e.target.files) files.add(file.name, file);
      e.target.value = '';
    });
    examples.addEventListener('change', (e) => {
      const name = e.target.value;
      e.target.value = '';
      if (name) this.openExample(name);
    });
    loadExampleList(examples).catch(() => {});
    // Dropped files never replace the page or land as text in the editor.
    document.addEventListener('dragover', (e) => { e.preventDefault(); document.body.classList.add('dropping'); }, true);
    document.addEventListener('dragleave', () => document.body.classList.remove('dropping'), true);
    document.addEventListener('drop', (e) => {
      e.preventDefault();
      e.stopPropagation();
      document.body.classList.remove('dropping');
      if (e.dataTransfer?.files?.length) this.takeFiles(e.dataTransfer.files);
    }, true);
    window.addEventListener('hashchange', () => this.openLink());
  }

  openProgram(bytes, name) {
    this.runner.stop(null);
    this.program.load(bytes, name);
    this.status.say(`Opened ${name} (${bytes.length} bytes).`);
  }

  async openFile(file) {
    if (file.size > MAX_FILE_BYTES) {
      this.status.say(`${file.name} is ${file.size} bytes: more than a program may have (${MAX_FILE_BYTES}).`, 'error');
      return;
    }
    try {
      this.openProgram(new Uint8Array(await file.arrayBuffer()), file.name);
    } catch (e) {
      this.status.say(`${file.name} could not be read: ${e.message}`, 'error');
    }
  }

  // Program files open in the editor; any other file goes beside the program.
  takeFiles(list) {
    let opened = false;
    for (const file of list) {
      if (!opened && isProgramFile(file.name)) {
        opened = true;
        this.openFile(file);
      } else {
        this.files.add(file.name, file);
      }
    }
  }

  async openExample(name) {
    try {
      const example = await loadExample(name);
      for (const [file, blob] of example.files) this.files.add(file, blob);
      this.openProgram(example.bytes, name);
      if (example.files.length) {
        this.status.say(`Opened ${name}, with ${example.files.map(([file]) => file).join(', ')} beside it.`);
      }
    } catch (err) {
      this.status.say(`The example ${name} could not be loaded: ${err.message}`, 'error');
    }
  }

  // Program files the system opens with the page once it is installed as an app (the manifest's
  // file handlers), where the browser hands them over.
  takeLaunches() {
    if (!('launchQueue' in window)) return;
    window.launchQueue.setConsumer(async (params) => {
      const [handle] = params.files ?? [];
      if (handle) this.openFile(await handle.getFile());
    });
  }

  // The program and the key pad of the page's link (#code=...&keys=...), if it names them.
  async openLink() {
    const unknown = this.hooks.choosePad(keysFromFragment(location.hash));
    const keysNote = unknown.length ? ` ${notKeysText(unknown)}.` : '';
    let bytes;
    try {
      bytes = await programFromFragment(location.hash);
    } catch (e) {
      this.program.load(new Uint8Array(0));
      const why = e instanceof LinkError ? e.message : 'it could not be read';
      this.status.say(`This link holds no program that can be opened (${why}). The editor is empty.${keysNote}`, 'error');
      return;
    }
    if (bytes === null) {
      if (keysNote) this.status.say(keysNote.trim(), 'error');
      return;
    }
    this.openProgram(bytes, DEFAULT_PROGRAM_NAME);
    this.status.say(`Opened the program of the link (${bytes.length} bytes): press Run to run it.${keysNote}`,
      keysNote ? 'error' : 'info');
  }
}
