// The page around the browser build of Talvek: the canvas, the keyboard and
// the mouse, the tones, the saved games in the browser's storage, and the
// hooks a test uses (?script=NAME&seed=N plays a script from this site and
// keeps the trace and the screenshots in the page's file system).
'use strict';

(function () {
  const canvas = document.getElementById('screen');
  const message = document.getElementById('message');
  const saveDir = '/home/web_user/.local/share/talvek';

  function showMessage(text) {
    canvas.hidden = true;
    document.getElementById('bar').hidden = true;
    message.hidden = false;
    message.textContent = text;
  }

  if (typeof WebAssembly !== 'object') {
    showMessage('Talvek braucht einen Browser mit WebAssembly. ' +
                'This page needs a browser with WebAssembly.');
    return;
  }

  // The screen: the 640 x 350 frame (720 x 348 on Hercules) shown at 4:3,
  // at whole multiples of the width where the window allows.
  const frame = document.createElement('canvas');
  const frameContext = frame.getContext('2d');
  const context = canvas.getContext('2d');
  let frameImage = null;

  function fitCanvas() {
    const width = frame.width || 640;
    const room = Math.min(window.innerWidth, (window.innerHeight - 40) * 4 / 3);
    const scale = Math.max(1, Math.floor(room / width));
    const shownWidth = room >= width ? width * scale : Math.max(320, Math.floor(room));
    canvas.width = shownWidth;
    canvas.height = Math.round(shownWidth * 3 / 4);
    draw();
  }

  function draw() {
    if (!frameImage) return;
    context.imageSmoothingEnabled = false;
    context.drawImage(frame, 0, 0, canvas.width, canvas.height);
  }

  // Tones: one square wave, started and stopped by the game.
  let audio = null;
  let oscillator = null;
  function tone(hz) {
    if (hz <= 0) {
      if (oscillator) oscillator.stop();
      oscillator = null;
      return;
    }
    try {
      audio = audio || new AudioContext();
      if (oscillator) oscillator.stop();
      oscillator = audio.createOscillator();
      const gain = audio.createGain();
      gain.gain.value = 0.08;
      oscillator.type = 'square';
      oscillator.frequency.value = hz;
      oscillator.connect(gain).connect(audio.destination);
      oscillator.start();
    } catch (error) {
      oscillator = null;  // no sound on this page: the game plays on silently
    }
  }

  const page = {
    events: [],
    waiter: null,
    present(rgb, width, height) {
      // Milliseconds from the start of the page's navigation to its first frame.
      if (window.talvekFirstFrameAt === undefined) window.talvekFirstFrameAt = performance.now();
      if (frame.width !== width || frame.height !== height) {
        frame.width = width;
        frame.height = height;
        frameImage = frameContext.createImageData(width, height);
        fitCanvas();
      }
      const rgba = frameImage.data;
      for (let i = 0, j = 0; i < rgb.length; i += 3, j += 4) {
        rgba[j] = rgb[i];
        rgba[j + 1] = rgb[i + 1];
        rgba[j + 2] = rgb[i + 2];
        rgba[j + 3] = 255;
      }
      frameContext.putImageData(frameImage, 0, 0);
      draw();
    },
    push(kind, value) {
      page.events.push(kind + '\t' + value);
      if (page.waiter) {
        const wake = page.waiter;
        page.waiter = null;
        wake();
      }
    },
    nextEvent() {
      if (page.events.length > 0) return Promise.resolve();
      return new Promise((resolve) => { page.waiter = resolve; });
    },
    takeEvent() { return page.events.shift() || ''; },
    tone,
    syncing: false,
    syncFiles() {
      if (page.syncing || !Module.FS) return;
      page.syncing = true;
      Module.FS.syncfs(false, () => { page.syncing = false; });
    },
  };

  // Keys the game knows by name; every other key types its character.
  const named = new Set(['Enter', 'Escape', 'Backspace', 'Tab', 'ArrowUp', 'ArrowDown',
    'ArrowLeft', 'ArrowRight', 'Home', 'End', 'Insert', 'Delete', 'F1', 'F2', 'F3', 'F4', 'F5',
    'F6', 'F7', 'F8', 'F9', 'F10']);
  const keypad = {Numpad8: 'ArrowUp', Numpad2: 'ArrowDown', Numpad4: 'ArrowLeft',
    Numpad6: 'ArrowRight', Numpad7: 'Home', Numpad1: 'End', Numpad0: 'Insert',
    NumpadDecimal: 'Delete'};
  window.addEventListener('keydown', (event) => {
    if (event.ctrlKey || event.metaKey || event.altKey) return;
    let key = event.key;
    if (keypad[event.code] && !event.getModifierState('NumLock')) key = keypad[event.code];
    if (!named.has(key) && [...key].length !== 1) return;
    event.preventDefault();
    page.push('key', key);
  });

  // The mouse moves the game's marker by relative motion, as a mouse driver
  // does; a click into the picture locks the pointer to it.
  const mickeysPerPixel = 10;
  canvas.addEventListener('mousedown', (event) => {
    if (event.button !== 0) return;
    if (document.pointerLockElement !== canvas) {
      canvas.requestPointerLock();
      canvas.focus();
      return;
    }
    page.push('press', '');
  });
  canvas.addEventListener('mouseup', (event) => {
    if (event.button === 0 && document.pointerLockElement === canvas) page.push('release', '');
  });
  canvas.addEventListener('mousemove', (event) => {
    if (document.pointerLockElement !== canvas) return;
    if (event.movementX === 0 && event.movementY === 0) return;
    page.push('move', (event.movementX * mickeysPerPixel) + ' ' + (event.movementY * mickeysPerPixel));
  });

  document.getElementById('fullscreen').addEventListener('click', () => {
    canvas.requestFullscreen().then(() => canvas.focus()).catch(() => {});
  });
  window.addEventListener('resize', fitCanvas);

  // Saved games: kept in the browser's storage; one can be taken home as a
  // file, and one brought in from a file.
  function saveNames() {
    try {
      return Module.FS.readdir(saveDir).filter((name) => /^SPIEL[0-9]\.TVK$/.test(name));
    } catch (error) {
      return [];
    }
  }
  document.getElementById('download').addEventListener('click', () => {
    const names = saveNames();
    if (names.length === 0) {
      window.alert('Noch kein Spielstand gespeichert.');
      return;
    }
    const name = names.length === 1 ? names[0] :
      window.prompt('Welcher Spielstand? ' + names.join(', '), names[0]);
    if (!name || !names.includes(name)) return;
    const bytes = Module.FS.readFile(saveDir + '/' + name);
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  });
  document.getElementById('upload').addEventListener('change', async (event) => {
    const file = event.target.files[0];
    event.target.value = '';
    if (!file) return;
    const match = /^SPIEL([0-9])\.TVK$/i.exec(file.name);
    if (!match) {
      window.alert('Ein Spielstand heißt SPIEL0.TVK bis SPIEL9.TVK.');
      return;
    }
    const bytes = new Uint8Array(await file.arrayBuffer());
    Module.FS.writeFile(saveDir + '/SPIEL' + match[1] + '.TVK', bytes);
    page.syncFiles();
  });

  // The command line: a test names a script of this site and a seed.
  const query = new URLSearchParams(window.location.search);
  const script = query.get('script');
  const seed = query.get('seed');

  async function start() {
    // The packed pictures are read-only, so the game keeps its saves in the
    // per-user directory, which lives in the browser's storage.
    for (const dir of ['/TALVEK/EGAVGA', '/TALVEK/HERCULES', '/TALVEK']) {
      try {
        Module.FS.chmod(dir, 0o555);
      } catch (error) {
        // a directory the build did not pack
      }
    }
    const args = [];
    if (script !== null) {
      // Only a plain file name of this site, never another address or path.
      if (!/^[A-Za-z0-9_-][A-Za-z0-9_.-]*$/.test(script)) {
        showMessage('Unbekanntes Skript.');
        return;
      }
      const response = await fetch(script);
      if (!response.ok) {
        showMessage('Skript nicht gefunden.');
        return;
      }
      Module.FS.writeFile('/input.txt', new Uint8Array(await response.arrayBuffer()));
      Module.FS.mkdirTree('/shots');
      args.push('--input', '/input.txt', '--trace', '/trace.txt', '--shots', '/shots');
    }
    if (seed !== null && /^[0-9]{1,18}$/.test(seed)) args.push('--seed', seed);
    canvas.focus();
    Module.callMain(args);
  }

  window.Module = {
    talvekPage: page,
    canvas,
    print: (line) => console.log(line),
    printErr: (line) => console.warn(line),
    preRun: [() => {
      Module.FS.mkdirTree(saveDir);
      Module.FS.mount(Module.IDBFS, {}, saveDir);
      Module.addRunDependency('saves');
      Module.FS.syncfs(true, () => Module.removeRunDependency('saves'));
    }],
    onRuntimeInitialized: () => { start(); },
    onExit: () => { showMessage('Programm beendet. Neu laden, um weiterzuspielen.'); },
  };

  // For tests: what the game drew (the trace) and the screenshots it wrote.
  window.talvekTrace = () => {
    try {
      return new TextDecoder().decode(Module.FS.readFile('/trace.txt'));
    } catch (error) {
      return '';
    }
  };
  window.talvekShots = () => {
    try {
      return Module.FS.readdir('/shots').filter((name) => name.endsWith('.png')).sort();
    } catch (error) {
      return [];
    }
  };
  window.talvekShot = (name) => Module.FS.readFile('/shots/' + name);

  const program = document.createElement('script');
  program.src = 'talvek.js';
  document.body.appendChild(program);
})();
