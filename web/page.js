// The page around the browser build of Talvek: the canvas, the keyboard, the
// mouse and the fingers with the page's own keys, the tones, the automatic
// save to go on with, the saved games in the browser's storage, and the
// hooks a test uses (?script=NAME&seed=N plays a script from this site and
// keeps the trace and the screenshots in the page's file system).
'use strict';

(function () {
  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d');
  const stage = document.getElementById('stage');
  const bar = document.getElementById('bar');
  const status = document.getElementById('status');
  const message = document.getElementById('message');
  const restart = document.getElementById('restart');
  const saveDir = '/home/web_user/.local/share/talvek';

  function showMessage(text, canReload) {
    document.body.classList.remove('side');
    stage.hidden = true;
    bar.hidden = true;
    message.hidden = false;
    message.textContent = text;
    restart.hidden = !canReload;
  }
  restart.addEventListener('click', () => window.location.reload());

  if (typeof WebAssembly !== 'object') {
    showMessage('Talvek braucht einen Browser mit WebAssembly. ' +
                'This page needs a browser with WebAssembly.', false);
    return;
  }

  // The screen: the game's frame (640 x 350, 720 x 348 on Hercules) as it
  // is, shown as the largest 4:3 picture that fits the window beside or
  // under the bar; the browser scales it without smoothing.
  let frameImage = null;

  function fit(width, height) {
    const shownWidth = Math.max(160, Math.floor(Math.min(width, height * 4 / 3)));
    return {width: shownWidth, height: Math.floor(shownWidth * 3 / 4)};
  }

  function fitCanvas() {
    let size;
    if (document.fullscreenElement === stage) {
      size = fit(window.innerWidth, window.innerHeight);
    } else {
      const body = document.body.classList;
      body.add('side');
      const beside = fit(window.innerWidth - bar.offsetWidth, window.innerHeight);
      body.remove('side');
      const under = fit(window.innerWidth, window.innerHeight - bar.offsetHeight);
      size = beside.width > under.width ? beside : under;
      body.toggle('side', size === beside);
    }
    canvas.style.width = size.width + 'px';
    canvas.style.height = size.height + 'px';
  }

  // Tones: one square wave, started and stopped by the game. After a few
  // seconds without a tone the audio context is suspended, so that an idle
  // page costs no audio thread; the next tone resumes it.
  const audioIdleMs = 5000;
  let audio = null;
  let oscillator = null;
  let toneStart = 0;  // the tone's start, in the audio context's time
  let toneStartedAt = 0;  // and in the page's
  let idleTimer = 0;

  function stopTone() {
    if (!oscillator) return;
    // A tone started while the context was still waking up sounds as long as
    // the game held it, once the context runs.
    const held = (performance.now() - toneStartedAt) / 1000;
    oscillator.stop(toneStart + held);
    oscillator = null;
  }

  function tone(hz) {
    stopTone();
    window.clearTimeout(idleTimer);
    if (hz <= 0) {
      if (audio) idleTimer = window.setTimeout(() => { audio.suspend().catch(() => {}); }, audioIdleMs);
      return;
    }
    try {
      audio = audio || new AudioContext();
      if (audio.state === 'suspended') audio.resume().catch(() => {});
      oscillator = audio.createOscillator();
      const gain = audio.createGain();
      gain.gain.value = 0.08;
      oscillator.type = 'square';
      oscillator.frequency.value = hz;
      oscillator.connect(gain).connect(audio.destination);
      toneStart = audio.currentTime;
      toneStartedAt = performance.now();
      oscillator.start(toneStart);
    } catch (error) {
      oscillator = null;  // no sound on this page: the game plays on silently
    }
  }

  // The program ended: the page says so and takes no more input.
  let ended = false;
  function programEnded() {
    if (ended) return;
    ended = true;
    page.events.length = 0;
    window.clearTimeout(idleTimer);
    stopTone();
    if (audio) audio.close().catch(() => {});
    if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
    showMessage('Programm beendet. Neu laden, um weiterzuspielen.', true);
  }

  const page = {
    events: [],
    waiter: null,
    // A frame of the game, four bytes a pixel as the canvas keeps them.
    present(rgba, width, height) {
      if (canvas.width !== width || canvas.height !== height || !frameImage) {
        canvas.width = width;
        canvas.height = height;
        frameImage = context.createImageData(width, height);
      }
      frameImage.data.set(rgba);
      context.putImageData(frameImage, 0, 0);
      if (window.talvekFirstFrameAt === undefined) {
        // Milliseconds from the start of the page's navigation until its
        // first frame is drawn on the canvas.
        window.talvekFirstFrameAt = performance.now();
        status.hidden = true;
      }
    },
    push(kind, value) {
      if (ended) return;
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
    ended: programEnded,
    // The files written since the last sync go to the browser's storage; a
    // sync asked for while one runs follows it, so that nothing written (the
    // automatic save at a month's end above all) waits for the next frame.
    syncing: false,
    syncAgain: false,
    syncFiles() {
      if (!Module.FS) return;
      if (page.syncing) {
        page.syncAgain = true;
        return;
      }
      page.syncing = true;
      Module.FS.syncfs(false, () => {
        page.syncing = false;
        if (page.syncAgain) {
          page.syncAgain = false;
          page.syncFiles();
        }
      });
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
    if (ended || event.ctrlKey || event.metaKey || event.altKey) return;
    let key = event.key;
    if (keypad[event.code] && !event.getModifierState('NumLock')) key = keypad[event.code];
    if (!named.has(key) && [...key].length !== 1) return;
    event.preventDefault();
    page.push('key', key);
  });

  // The pointer marks what it stands on and a click chooses it; the wheel
  // moves the marker or turns a digit. Positions go to the game in the
  // screen's own pixels.
  function pointAt(event) {
    const box = canvas.getBoundingClientRect();
    if (ended || box.width <= 0 || box.height <= 0) return false;
    const x = Math.floor((event.clientX - box.left) * canvas.width / box.width);
    const y = Math.floor((event.clientY - box.top) * canvas.height / box.height);
    if (x < 0 || y < 0 || x >= canvas.width || y >= canvas.height) return false;
    page.push('point', x + ' ' + y);
    return true;
  }
  // The mouse events a browser makes up after a touch are not the mouse's.
  let touchedAt = -1e9;
  const fromTouch = () => performance.now() - touchedAt < 1000;
  canvas.addEventListener('mousedown', (event) => {
    if (ended || event.button !== 0 || fromTouch()) return;
    canvas.focus();
    if (pointAt(event)) page.push('press', '');
  });
  canvas.addEventListener('mouseup', (event) => {
    if (!ended && event.button === 0 && !fromTouch()) page.push('release', '');
  });
  canvas.addEventListener('mousemove', (event) => {
    if (!fromTouch()) pointAt(event);
  });

  // A finger (or a pen): a tap points at what it touches and presses there,
  // so that it chooses a menu's item or puts the wheel's caret on a digit; a
  // drag up or down then turns that digit, one step for every twentieth of
  // the picture's height.
  let finger = null;  // the pointer id and the height the last step was taken at
  canvas.addEventListener('pointerdown', (event) => {
    if (event.pointerType === 'mouse') return;
    event.preventDefault();
    touchedAt = performance.now();
    showKeys(true);
    if (ended || finger) return;
    finger = {id: event.pointerId, y: event.clientY};
    if (canvas.setPointerCapture) {
      try {
        canvas.setPointerCapture(event.pointerId);
      } catch (error) {
        // the drag ends where the finger leaves the picture
      }
    }
    if (pointAt(event)) page.push('press', '');
  });
  canvas.addEventListener('pointermove', (event) => {
    if (!finger || event.pointerId !== finger.id) return;
    event.preventDefault();
    touchedAt = performance.now();
    const step = canvas.getBoundingClientRect().height / 20;
    if (ended || step <= 0) return;
    while (finger.y - event.clientY >= step) {
      page.push('wheel', '1');
      finger.y -= step;
    }
    while (event.clientY - finger.y >= step) {
      page.push('wheel', '-1');
      finger.y += step;
    }
  });
  const fingerUp = (event) => {
    if (!finger || event.pointerId !== finger.id) return;
    touchedAt = performance.now();
    finger = null;
    if (!ended) page.push('release', '');
  };
  canvas.addEventListener('pointerup', fingerUp);
  canvas.addEventListener('pointercancel', fingerUp);
  canvas.addEventListener('wheel', (event) => {
    if (ended || event.deltaY === 0) return;
    event.preventDefault();
    page.push('wheel', event.deltaY < 0 ? '1' : '-1');
  }, {passive: false});

  // The keys of the page, for a screen without a keyboard: Enter, Escape,
  // Backspace, the arrows, the settings screen's function keys and the
  // digits; "ABC" opens the letters for a name, with Ä, Ö, Ü and ß, and
  // "123" closes them again. A key acts when it is touched.
  const keys = document.getElementById('keys');
  const toggleKeys = document.getElementById('keys-toggle');
  const always = [['Escape', 'Esc'], ['Backspace', '\u232b'], ['Enter', '\u21b5'],
    ['ArrowLeft', '\u2190'], ['ArrowUp', '\u2191'], ['ArrowDown', '\u2193'], ['ArrowRight', '\u2192']];
  const numbers = [['F1'], ['F2'], ['F3'], ['F4'], ['F10'], ...'1234567890'.split('').map((d) => [d]),
    ['abc', 'ABC']];
  const letters = [...'abcdefghijklmnopqrstuvwxyz\u00e4\u00f6\u00fc\u00df'.split('').map((c) => [c]),
    [' ', '\u2423'], ['shift', '\u21e7'], ['123', '123']];
  let lettersOpen = false;
  let shifted = false;
  function drawKeys() {
    keys.textContent = '';
    for (const [name, label] of always.concat(lettersOpen ? letters : numbers)) {
      const button = document.createElement('button');
      button.type = 'button';
      button.dataset.key = name;
      const letter = [...name].length === 1 && name !== ' ' && !/[0-9]/.test(name);
      button.textContent = label || (letter && shifted && name !== '\u00df' ? name.toUpperCase() : name);
      if (name === 'shift' && shifted) button.classList.add('on');
      keys.appendChild(button);
    }
  }
  keys.addEventListener('pointerdown', (event) => {
    const button = event.target.closest('button');
    event.preventDefault();
    if (!button || ended) return;
    const name = button.dataset.key;
    if (name === 'abc' || name === '123') {
      lettersOpen = name === 'abc';
      shifted = false;
    } else if (name === 'shift') {
      shifted = !shifted;
    } else {
      const letter = [...name].length === 1 && name !== '\u00df';
      page.push('key', letter && shifted ? name.toUpperCase() : name);
      if (!letter) return;
      shifted = false;
    }
    drawKeys();
    fitCanvas();
  });
  function showKeys(shown) {
    if (shown === !keys.hidden) return;
    keys.hidden = !shown;
    document.body.classList.toggle('touch', shown);
    toggleKeys.textContent = shown ? 'Tasten aus' : 'Tasten';
    fitCanvas();
  }
  toggleKeys.addEventListener('click', () => showKeys(keys.hidden));
  drawKeys();

  document.getElementById('fullscreen').addEventListener('click', () => {
    // With the page's keys shown, they stay on the screen with the picture.
    const whole = keys.hidden ? stage : document.documentElement;
    whole.requestFullscreen().then(() => canvas.focus()).catch(() => {});
  });
  window.addEventListener('resize', fitCanvas);
  // A phone may settle its viewport after the page's script ran, without a
  // resize event: the page's own size is watched too.
  if (window.ResizeObserver) new ResizeObserver(() => fitCanvas()).observe(document.documentElement);
  document.addEventListener('fullscreenchange', fitCanvas);
  // A screen without a keyboard shows the page's keys from the start.
  showKeys(navigator.maxTouchPoints > 0 || window.matchMedia('(pointer: coarse)').matches);
  fitCanvas();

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
  // The browser's own file button speaks the browser's language; the page's
  // button opens the same chooser.
  document.getElementById('load').addEventListener('click', () => {
    document.getElementById('upload').click();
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

  // Offline play: the service worker keeps this build's files. A new build's
  // worker waits until this page has all its files, then takes over; the
  // next load of the page plays the new build.
  let filesLoaded = false;
  let newBuild = null;
  function takeOver() {
    if (!filesLoaded || !newBuild) return;
    newBuild.postMessage('take over');
    document.getElementById('update').hidden = false;
    newBuild = null;
  }
  function watchUpdate(registration) {
    const found = (worker) => {
      if (!worker || !navigator.serviceWorker.controller) return;  // the first visit
      const installed = () => {
        newBuild = worker;
        takeOver();
      };
      if (worker.state === 'installed') installed();
      else worker.addEventListener('statechange', () => { if (worker.state === 'installed') installed(); });
    };
    found(registration.waiting || registration.installing);
    registration.addEventListener('updatefound', () => found(registration.installing));
  }
  if ('serviceWorker' in navigator && window.isSecureContext) {
    navigator.serviceWorker.register('service-worker.js').then(watchUpdate).catch(() => {
      // no offline copy: the page plays from the network
    });
  }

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
        showMessage('Unbekanntes Skript.', false);
        return;
      }
      const response = await fetch(script);
      if (!response.ok) {
        showMessage('Skript nicht gefunden.', false);
        return;
      }
      Module.FS.writeFile('/input.txt', new Uint8Array(await response.arrayBuffer()));
      Module.FS.mkdirTree('/shots');
      args.push('--input', '/input.txt', '--trace', '/trace.txt', '--shots', '/shots');
    }
    if (seed !== null && /^[0-9]{1,18}$/.test(seed)) args.push('--seed', seed);
    // A test keeps the trace of a game played by hand too.
    if (script === null && query.get('trace') === '1') args.push('--trace', '/trace.txt');
    // The automatic save of the last game, written at the end of every month:
    // the player goes on with it or starts anew.
    if (script === null && hasAutosave() && await askResume()) args.push('--resume');
    canvas.focus();
    Module.callMain(args);
  }

  function hasAutosave() {
    try {
      return Module.FS.isFile(Module.FS.stat(saveDir + '/AUTOSAVE.TVK').mode);
    } catch (error) {
      return false;
    }
  }

  function askResume() {
    const begin = document.getElementById('begin');
    status.hidden = true;
    begin.hidden = false;
    return new Promise((resolve) => {
      const chosen = (resume) => (event) => {
        event.preventDefault();
        begin.hidden = true;
        resolve(resume);
      };
      document.getElementById('resume').addEventListener('click', chosen(true), {once: true});
      document.getElementById('new-game').addEventListener('click', chosen(false), {once: true});
    });
  }

  // The picture pack's files, made straight in the in-memory file system as
  // its nodes: the runtime's own way resolves each path several times and
  // throws an error for every file that does not exist yet, 7-8 ms of a warm
  // start on our machine for the 127 files (1 ms this way). A pack that did not
  // arrive whole (the runtime's loader takes any answer of the right status)
  // stops the start with the page's message. The pack has arrived
  // when it is unpacked, so its progress is no longer shown: the runtime then
  // starts the program at once, not after a status line and two timers.
  function makePackedFile(createDataFile, directories) {
    return (path, name, bytes, canRead, canWrite, canOwn) => {
      const slash = path.lastIndexOf('/');
      if (name !== null || !canRead || !canWrite || !canOwn || slash < 0 || !bytes.subarray) {
        return createDataFile(path, name, bytes, canRead, canWrite, canOwn);
      }
      if (bytes.buffer.byteLength !== packSize) {
        Module.onAbort();
        throw new Error('talvek.data: ' + bytes.buffer.byteLength + ' of ' + packSize + ' bytes');
      }
      delete Module.setStatus;
      const dirName = path.slice(0, slash) || '/';
      let dir = directories.get(dirName);
      if (!dir) {
        dir = Module.FS.lookupPath(dirName).node;
        directories.set(dirName, dir);
      }
      // As the runtime makes it: a regular file, readable and writable, that
      // owns its part of the pack.
      const node = dir.node_ops.mknod(dir, path.slice(slash + 1), 0o100666, 0);
      node.contents = bytes;
      node.usedBytes = bytes.length;
      return node;
    };
  }

  // The program (talvek.js) is the page's next script: the parser runs it
  // as soon as this one is done (a script added from here would wait for a
  // task of its own, often behind a paint). A script that does not load, or
  // an error thrown before the program starts (the pack's loader throws when
  // the pack is not found or the network fails), ends the start with the
  // page's message instead of the loading text for ever.
  window.addEventListener('error', (event) => {
    if (event.target instanceof HTMLScriptElement ||
        (!filesLoaded && event.error instanceof Error)) Module.onAbort();
  }, true);
  let packSize = -1;  // the pack's length, as the runtime's loader expects it

  window.Module = {
    talvekPage: page,
    canvas,
    getPreloadedPackage: (name, size) => {
      if (name === 'talvek.data') packSize = size;
      return null;  // the runtime's loader fetches the pack itself
    },
    print: (line) => console.log(line),
    printErr: (line) => console.warn(line),
    // The saves are read from the browser's storage while the program and
    // its data still arrive.
    preInit: [() => {
      Module.FS_createDataFile = makePackedFile(Module.FS_createDataFile, new Map());
      Module.FS.mkdirTree(saveDir);
      Module.FS.mount(Module.IDBFS, {}, saveDir);
      Module.addRunDependency('saves');
      Module.FS.syncfs(true, () => Module.removeRunDependency('saves'));
    }],
    // While the program and its pictures arrive: how far the download is.
    setStatus: (text) => {
      const progress = /\(([0-9]+)\/([0-9]+)\)/.exec(text);
      status.textContent = 'Talvek wird geladen\u00a0\u2026' +
        (progress && Number(progress[2]) > 0 ?
          ' ' + Math.floor(100 * Number(progress[1]) / Number(progress[2])) + '\u00a0%' : '');
    },
    onRuntimeInitialized: () => {
      filesLoaded = true;
      takeOver();
      start();
    },
    onExit: programEnded,
    onAbort: () => {
      ended = true;
      showMessage('Talvek konnte nicht geladen werden oder ist stehen geblieben. ' +
                  'Neu laden, um es noch einmal zu versuchen.', true);
    },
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
})();
