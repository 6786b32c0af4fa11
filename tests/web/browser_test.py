#!/usr/bin/env python3
"""Plays the browser build of Talvek in headless Chromium and compares it with
the native game: the same script and seed must draw the same trace and the
same pixels at every wait for input. Also checks that the page's files keep
across a reload (saved games live there), the page around the game (the
picture's size, the loading text, the end of the program, the mouse given
back, the file chooser, the audio context suspended in silence), and measures
the start-up time, the idle CPU of the tab's main thread (reported; a check
only catches a spinning wait; bench/web_idle.py measures the whole browser)
and the size of the page's files.

Usage: browser_test.py NATIVE_BUILD WEB_BUILD   (exit 0 when all checks pass)
"""
import base64
import functools
import gzip
import hashlib
import http.server
import json
import os
import re
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "scripts"))
import web_server  # noqa: E402  (the server of scripts/serve-web.sh)

SCRIPT = "web_start.txt"
SEED = "7"
# Scripts played in the page and natively, compared line by line and pixel by
# pixel: a two-player start; a year of one player through every place of the
# game, from planting to sales at home and abroad; and five years of one
# player with the yearly accounts, events, inspections, competitions and
# auctions (the golden game of the tests).
COMPARED = [(SCRIPT, SEED), ("wine_to_market.txt", "5"), ("one_player_five_years.input", "1975")]
failures = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what, flush=True)
    if not condition:
        failures.append(what)


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class QuietHandler(web_server.StaticHandler):
    """The site's server of scripts/serve-web.sh, with a slow download and the
    network switched off on request."""
    # Paths whose answer waits until their event is set: a slow download.
    held = {}
    # No network: every request is dropped unanswered.
    offline = False

    def do_GET(self):
        if self.offline:
            self.close_connection = True
            return
        gate = self.held.get(self.path.split("?")[0])
        if gate:
            gate.wait(60)
        super().do_GET()

    def log_message(self, *args):
        pass


def serve(site):
    """The site served by QuietHandler on a free port: (server, port)."""
    port = free_port()
    server = http.server.ThreadingHTTPServer(
        ("127.0.0.1", port), functools.partial(QuietHandler, directory=site))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, port


def start_chromedriver():
    """chromedriver on a free port, once it answers (or after 5 s): (process, port)."""
    port = free_port()
    process = subprocess.Popen(["chromedriver", f"--port={port}"],
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for _ in range(50):
        try:
            urllib.request.urlopen(f"http://127.0.0.1:{port}/status", timeout=1)
            break
        except OSError:
            time.sleep(0.1)
    return process, port


class WebDriver:
    """The few WebDriver calls the test needs, over HTTP to chromedriver."""

    def __init__(self, port):
        self.base = f"http://127.0.0.1:{port}"
        args = ["--headless=new", "--disable-gpu", "--disable-quic", "--no-first-run",
                "--disable-background-networking", "--disable-component-update",
                "--disable-sync", "--autoplay-policy=no-user-gesture-required",
                "--window-size=1280,1024", f"--user-data-dir={tempfile.mkdtemp()}"]
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            args.append("--no-sandbox")
        caps = {"capabilities": {"alwaysMatch": {"goog:chromeOptions": {
            "binary": shutil.which("chromium"), "args": args}}}}
        self.session = self.call("POST", "/session", caps)["sessionId"]

    def call(self, method, path, body=None):
        data = json.dumps(body).encode() if body is not None else None
        request = urllib.request.Request(self.base + path, data=data, method=method,
                                         headers={"Content-Type": "application/json"})
        with urllib.request.urlopen(request, timeout=120) as response:
            return json.loads(response.read())["value"]

    def go(self, url):
        self.call("POST", f"/session/{self.session}/url", {"url": url})

    def run(self, script, *args):
        return self.call("POST", f"/session/{self.session}/execute/sync",
                         {"script": script, "args": list(args)})

    def run_async(self, script, *args):
        return self.call("POST", f"/session/{self.session}/execute/async",
                         {"script": script, "args": list(args)})

    def cdp(self, command, params=None):
        return self.call("POST", f"/session/{self.session}/goog/cdp/execute",
                         {"cmd": command, "params": params or {}})

    def quit(self):
        try:
            self.call("DELETE", f"/session/{self.session}")
        except OSError:
            pass


def play_native(native_build, site, script, seed):
    """The native game's trace (without its end line) and screenshots of a script."""
    stem = script.rsplit(".", 1)[0]
    shots = os.path.join(site, "native", stem)
    trace = os.path.join(site, "native", stem + ".trace")
    os.makedirs(shots, exist_ok=True)
    subprocess.run([os.path.join(native_build, "talvek"), "--headless", "--game-dir",
                    os.path.join(native_build, "TALVEK"), "--input", os.path.join(site, script),
                    "--seed", seed, "--shots", shots, "--trace", trace],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)


def play_native_resume(native_build, site):
    """TOUCH_SCRIPT played by keys natively, with its own directory for the
    automatic save, then RESUME_SCRIPT resumed from that save: the first
    trace and the save's bytes; the resumed trace is kept on the function."""
    home = tempfile.mkdtemp(prefix="talvek-xdg-")
    env = dict(os.environ, XDG_DATA_HOME=home)
    traces = []
    for script, extra in ((TOUCH_SCRIPT, []), (RESUME_SCRIPT, ["--resume"])):
        trace = os.path.join(home, script + ".trace")
        subprocess.run([os.path.join(native_build, "talvek"), "--headless", "--game-dir",
                        os.path.join(native_build, "TALVEK"), "--input", os.path.join(site, script),
                        "--seed", TOUCH_SEED, "--trace", trace] + extra, env=env,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
        with open(trace, encoding="utf-8") as f:
            traces.append(f.read())
        if not extra:
            with open(os.path.join(home, "talvek", "AUTOSAVE.TVK"), "rb") as f:
                save = f.read()
    play_native_resume.resumed = traces[1]
    shutil.rmtree(home, ignore_errors=True)
    return traces[0], save


def native_result(site, script):
    stem = script.rsplit(".", 1)[0]
    with open(os.path.join(site, "native", stem + ".trace"), encoding="utf-8") as f:
        lines = [line for line in f.read().splitlines() if not line.startswith("end ")]
    return lines, sorted(os.listdir(os.path.join(site, "native", stem)))


def compare_with_native(driver, page, site, script, seed):
    """Plays the script in the page and compares trace and pixels with the native game."""
    native_lines, shots = native_result(site, script)
    stem = script.rsplit(".", 1)[0]
    driver.go(f"{page}?script={script}&seed={seed}")
    waits = native_lines.count("wait")
    done = wait_for(driver, "talvekTrace().split('\\n').filter(l => l === 'wait').length >= "
                    f"{waits}", 300)
    check(done, f"{script}: the page reaches all {waits} waits of the native game")
    web_lines = [line for line in driver.run("return talvekTrace()").splitlines()
                 if not line.startswith("end ")]
    check(web_lines == native_lines,
          f"{script}: the trace is the same as the native one ({len(native_lines)} lines)")
    if web_lines != native_lines:
        for i, (a, b) in enumerate(zip(web_lines + [None], native_lines + [None])):
            if a != b:
                print(f"  first difference at line {i + 1}: web {a!r}, native {b!r}")
                break
    web_shots = driver.run("return talvekShots()")
    check(web_shots == shots, f"{script}: the page wrote the {len(shots)} screenshots of the native game")
    differing = []
    for name in shots:
        result = driver.run_async(COMPARE, f"{stem}/{name}", name)
        if result.get("differing") != 0:
            differing.append((name, result))
    check(not differing, f"{script}: every screenshot has the same pixels" +
          (f" (first differing: {differing[0]})" if differing else ""))
    # At its last wait the page shows the last screenshot, opaque.
    if shots:
        shown = driver.run_async(CANVAS, f"{stem}/{shots[-1]}")
        check(shown == 0, f"{script}: the canvas shows the game's last screen ({shown} pixels differ)")


def key(driver, name, code):
    """A key pressed and released, as the browser gets it from the keyboard."""
    for kind in ("rawKeyDown", "keyUp"):
        driver.cdp("Input.dispatchKeyEvent", {"type": kind, "key": name, "code": name,
                                              "windowsVirtualKeyCode": code})


def click(driver, element):
    """A left click into the middle of an element (a JavaScript expression), as
    the mouse gives it; False when there is no such element."""
    box = driver.run(f"const e = {element}; if (!e) return null;"
                     "const r = e.getBoundingClientRect();"
                     "return [r.x + r.width / 2, r.y + r.height / 2];")
    if box is None:
        return False
    for kind in ("mousePressed", "mouseReleased"):
        driver.cdp("Input.dispatchMouseEvent", {"type": kind, "x": box[0], "y": box[1],
                                                "button": "left", "clickCount": 1})
    return True


def point(driver, x, y):
    """The mouse moved over the picture to (x, y) of the game's 640 x 350 screen."""
    at = driver.run("const r = document.getElementById('screen').getBoundingClientRect();"
                    f"return [r.x + ({x} + 0.5) * r.width / 640, r.y + ({y} + 0.5) * r.height / 350];")
    driver.cdp("Input.dispatchMouseEvent", {"type": "mouseMoved", "x": at[0], "y": at[1]})


TOUCH_SCRIPT = "web_touch_month.txt"
RESUME_SCRIPT = "web_resume.txt"
TOUCH_SEED = "5"
# The choices of TOUCH_SCRIPT made by touch alone: ("key", NAME) touches the
# page's key of that name, ("tap", TEXT) the text last drawn with those words,
# ("turn", TEXT, COLUMN, STEPS) touches a digit of the wheel drawn as TEXT and
# drags the finger up by STEPS twentieths of the picture's height.
TOUCH_PLAY = [
    ("key", "F10"), ("key", "Enter"), ("key", "Enter"), ("key", "Enter"),
    ("tap", "Ja  "), ("tap", "Ein  Spieler"),
    ("key", "abc"), ("key", "h"), ("key", "e"), ("key", "r"), ("key", "r"), ("key", "Enter"),
    ("key", "o"), ("key", "t"), ("key", "t"), ("key", "o"), ("key", "Enter"), ("key", "123"),
    ("tap", "Ja"), ("tap", "Rheinpfalz "), ("tap", "Ja  "), ("key", "Enter"),
    ("tap", "Weinberg  "), ("tap", "Rebsorte anpflanzen   "), ("tap", "Riesling"),
    ("turn", "0000", 2, 1), ("key", "Enter"), ("key", "Enter"),
    ("tap", "Zur\u00fcck                "), ("tap", "Wohnhaus  "), ("tap", "Ja"), ("key", "Enter"),
    ("tap", "Arbeiter einstellen"), ("tap", "Erntehelfer"),
    ("turn", "000", 2, 1), ("key", "Enter"), ("tap", "Zur\u00fcck"), ("tap", "Ja"),
]


def game_lines(trace):
    """What a game drew, without what only says where the player points: the
    menus' marker, the wheel's caret and the waits for input between them."""
    return [line for line in trace.splitlines() if line != "wait" and
            not line.startswith("end ") and not line.endswith(' left "\u2192"') and
            not line.endswith(' left " ^ "')]


def touch(driver, x, y, drag=0.0):
    """A finger on the page at (x, y) CSS pixels, dragged up by drag pixels."""
    driver.cdp("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [{"x": x, "y": y}]})
    if drag:
        for i in range(1, 5):
            driver.cdp("Input.dispatchTouchEvent", {"type": "touchMove", "touchPoints": [
                {"x": x, "y": y - drag * i / 4}]})
    driver.cdp("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})


def screen_point(driver, x, y):
    """Where (x, y) of the game's 640 x 350 screen is on the page."""
    return driver.run("const r = document.getElementById('screen').getBoundingClientRect();"
                      f"return [r.x + ({x} + 0.5) * r.width / 640, r.y + ({y} + 0.5) * r.height / 350,"
                      " r.height];")


def settled(driver, before):
    """Waits until the game has drawn since `before` and waits for input again."""
    return wait_for(driver, f"(() => {{ const t = talvekTrace(); return t.length > {before} &&"
                    " t.endsWith('wait\\n') && Module.talvekPage.events.length === 0; })()", 10)


def play_by_touch(driver):
    """Plays TOUCH_PLAY; the step that could not be made, or None."""
    for step in TOUCH_PLAY:
        time.sleep(0.15)
        trace = driver.run("return talvekTrace()")
        if step[0] == "key":
            at = driver.run(f"const b = document.querySelector('#keys button[data-key=\"{step[1]}\"]');"
                            "if (!b || !b.getClientRects().length) return null;"
                            "const r = b.getBoundingClientRect(); return [r.x + r.width / 2, r.y + r.height / 2];")
            if at is None:
                return step
            touch(driver, at[0], at[1])
            if step[1] in ("abc", "123"):
                continue
        else:
            drawn = [line for line in trace.splitlines()
                     if line.startswith("text ") and line.endswith(f' left "{step[1]}"')]
            if not drawn:
                return step
            x, y = (int(v) for v in drawn[-1].split()[1:3])
            if step[0] == "tap":
                at = screen_point(driver, x + 4, y + 4)
                touch(driver, at[0], at[1])
            else:
                at = screen_point(driver, x + 8 * step[2] + 3, y + 4)
                touch(driver, at[0], at[1], at[2] / 20 * (step[3] + 0.5))
        if not settled(driver, len(trace)):
            return step
    return None


def wait_for(driver, condition, seconds):
    deadline = time.time() + seconds
    while time.time() < deadline:
        if driver.run("return " + condition):
            return True
        time.sleep(0.2)
    return False


# Decodes a PNG of the page's file system and one of the site in the page
# and compares their pixels; resolves to the number of differing pixels.
COMPARE = """
const [nativeName, name, done] = arguments;
async function pixels(blob) {
  const bitmap = await createImageBitmap(blob);
  const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
  const context = canvas.getContext('2d');
  context.drawImage(bitmap, 0, 0);
  return context.getImageData(0, 0, bitmap.width, bitmap.height);
}
(async () => {
  const web = await pixels(new Blob([talvekShot(name)], {type: 'image/png'}));
  const native = await pixels(await (await fetch('native/' + nativeName)).blob());
  if (web.width !== native.width || web.height !== native.height)
    return done({size: [web.width, web.height, native.width, native.height], differing: -1});
  let differing = 0;
  for (let i = 0; i < web.data.length; i += 4)
    if (web.data[i] !== native.data[i] || web.data[i + 1] !== native.data[i + 1] ||
        web.data[i + 2] !== native.data[i + 2]) ++differing;
  done({differing});
})().catch((error) => done({error: String(error)}));
"""

# Compares what the page's canvas shows with a PNG of the site; resolves to
# the number of differing pixels (-1: not the same size).
CANVAS = """
const [nativeName, done] = arguments;
(async () => {
  const bitmap = await createImageBitmap(await (await fetch('native/' + nativeName)).blob());
  const native = new OffscreenCanvas(bitmap.width, bitmap.height).getContext('2d');
  native.drawImage(bitmap, 0, 0);
  const want = native.getImageData(0, 0, bitmap.width, bitmap.height).data;
  const screen = document.getElementById('screen');
  if (screen.width !== bitmap.width || screen.height !== bitmap.height) return done(-1);
  const shown = screen.getContext('2d').getImageData(0, 0, screen.width, screen.height).data;
  let differing = 0;
  for (let i = 0; i < shown.length; i += 4)
    if (shown[i] !== want[i] || shown[i + 1] !== want[i + 1] || shown[i + 2] !== want[i + 2] ||
        shown[i + 3] !== 255) ++differing;
  done(differing);
})().catch((error) => done(String(error)));
"""


# The files of the page's picture folders: each one's mode and SHA-256.
PACKED = """
const [folders, done] = arguments;
(async () => {
  const files = {};
  for (const folder of folders) {
    for (const name of Module.FS.readdir(folder)) {
      if (name === '.' || name === '..') continue;
      const path = folder + '/' + name;
      const digest = await crypto.subtle.digest('SHA-256', Module.FS.readFile(path));
      files[path] = [Module.FS.stat(path).mode,
                     [...new Uint8Array(digest)].map((b) => b.toString(16).padStart(2, '0')).join('')];
    }
  }
  done(files);
})().catch((error) => done(String(error)));
"""


def check_packed_pictures(driver, pictures):
    """The page's picture folders hold the native build's picture files,
    byte for byte, as regular files the game can read."""
    folders = ("EGAVGA", "HERCULES")
    want = {}
    for folder in folders:
        for name in os.listdir(os.path.join(pictures, folder)):
            with open(os.path.join(pictures, folder, name), "rb") as f:
                want[f"/TALVEK/{folder}/{name}"] = hashlib.sha256(f.read()).hexdigest()
    got = driver.run_async(PACKED, [f"/TALVEK/{folder}" for folder in folders])
    wrong = sorted(set(want) ^ set(got)) if isinstance(got, dict) else [got]
    if not wrong:
        wrong = [path for path, (mode, digest) in got.items()
                 if digest != want[path] or mode & 0o170000 != 0o100000 or not mode & 0o400]
    check(not wrong, f"the page's {len(want)} picture files are the native ones, readable" +
          (f" (first wrong: {wrong[0]})" if wrong else ""))


# Window sizes (width, height) and the least size of the picture in each.
SCREENS = [(1366, 768, 960, 720), (1920, 1080, 1440, 1080), (800, 1000, 800, 600),
           (640, 400, 400, 300)]

# Wraps the page's AudioContext so that the test can read the state of
# every context the page made.
AUDIO_WATCH = """
(() => {
  const Original = window.AudioContext;
  window.talvekAudioContexts = [];
  if (!Original) return;
  window.AudioContext = class extends Original {
    constructor(...args) {
      super(...args);
      window.talvekAudioContexts.push(this);
    }
  };
})();
"""


# The files the page loads, and those a web host serves precompressed.
PAGE_FILES = ("index.html", "page.js", "talvek.js", "talvek.wasm", "talvek.data")
COMPRESSED = PAGE_FILES + ("manifest.webmanifest", "service-worker.js")


def check_encodings(base, built):
    """Every precompressed file is sent in the form the request accepts, with
    its type and caching headers; an unchanged file is answered with a 304."""
    cases = [  # Accept-Encoding, the coding sent
        ("gzip, deflate, br", "br"), ("br;q=1.0, gzip;q=0.5", "br"), ("gzip", "gzip"),
        ("gzip;q=1, br;q=0", "gzip"), ("*", "br"), ("br;q=0, gzip;q=0", None), (None, None)]
    types = {".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
             ".data": "application/octet-stream", ".webmanifest": "application/manifest+json"}
    wrong = []
    for name in COMPRESSED:
        with open(os.path.join(built, name), "rb") as f:
            original = f.read()
        for accept, coding in cases:
            request = urllib.request.Request(base + name, headers={"Accept-Encoding": accept}
                                             if accept else {})
            with urllib.request.urlopen(request, timeout=30) as response:
                body, headers = response.read(), response.headers
            if coding == "br":
                body = subprocess.run(["brotli", "-d", "-c"], input=body, capture_output=True,
                                      check=False).stdout
            elif coding == "gzip":
                body = gzip.decompress(body)
            kind = types[os.path.splitext(name)[1]]
            if (headers.get("Content-Encoding") != coding or body != original or
                    not headers.get("Content-Type", "").startswith(kind) or
                    headers.get("Vary") != "Accept-Encoding" or
                    headers.get("Cache-Control") != "no-cache" or not headers.get("ETag")):
                wrong.append((name, accept, dict(headers)))
                continue
            again = urllib.request.Request(base + name, headers={
                **({"Accept-Encoding": accept} if accept else {}), "If-None-Match": headers["ETag"]})
            try:
                urllib.request.urlopen(again, timeout=30)
                wrong.append((name, accept, "no 304 for its own ETag"))
            except urllib.error.HTTPError as error:
                if error.code != 304:
                    wrong.append((name, accept, f"{error.code} for its own ETag"))
    check(not wrong, "each page file is served as brotli, gzip or as it is, as the request "
          "accepts, with its type, ETag and no-cache, and a 304 when unchanged" +
          (f" (first wrong: {wrong[0]})" if wrong else ""))


def main():
    native_build, web_build = (os.path.abspath(p) for p in sys.argv[1:3])
    built = os.path.join(web_build, "site")
    site = tempfile.mkdtemp(prefix="talvek-web-")
    for name in os.listdir(built):
        os.symlink(os.path.join(built, name), os.path.join(site, name))
    for script in [c[0] for c in COMPARED] + ["save_game.txt", "load_game.txt", TOUCH_SCRIPT,
                                              RESUME_SCRIPT]:
        folder = "golden" if script.endswith(".input") else "scripts"
        shutil.copy(os.path.join(ROOT, "tests", folder, script), site)
    for script, seed in COMPARED:
        play_native(native_build, site, script, seed)

    size = sum(os.path.getsize(os.path.join(built, n)) for n in PAGE_FILES)
    print(f"page files: {size} bytes")
    check(size < 3 * 1024 * 1024, "the page's files stay under 3 MB")
    for suffix in ("", ".gz", ".br"):
        print(f"  {suffix or 'as they are'}: " + ", ".join(
            f"{n} {os.path.getsize(os.path.join(built, n + suffix))}" for n in COMPRESSED) +
            f"; the page's files {sum(os.path.getsize(os.path.join(built, n + suffix)) for n in PAGE_FILES)}")

    server, port = serve(site)
    chromedriver, driver_port = start_chromedriver()
    driver = None
    try:
        driver = WebDriver(driver_port)
        page = f"http://127.0.0.1:{port}/index.html"
        # Every audio context a page makes, kept where the test can see it.
        driver.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": AUDIO_WATCH})

        # A scripted start: the same trace and pixels as the native game.
        driver.go(f"{page}?script={SCRIPT}&seed={SEED}")
        first = wait_for(driver, "window.talvekFirstFrameAt !== undefined", 30)
        check(first, "the first screen is drawn")
        if first:
            started = driver.run("return window.talvekFirstFrameAt")
            # A measurement, not a check: a loaded machine can take longer.
            print(f"start to first screen: {started:.0f} ms from the start of the navigation"
                  " (cold: a new browser profile)")
        # Over the wire: what the browser fetched for the page, compressed.
        wire = driver.run(
            "return [performance.getEntriesByType('navigation')[0]]"
            ".concat(performance.getEntriesByType('resource')).map((e) =>"
            " [e.name.split('/').pop().split('?')[0], e.transferSize, e.encodedBodySize,"
            " e.decodedBodySize]);")
        total = sum(entry[1] for entry in wire)
        print(f"over the wire: {total} bytes ({', '.join(f'{e[0]} {e[1]}' for e in wire)})")
        check(total < 700 * 1024, "the page over the wire stays under 700 KB")
        check(all(e[2] < e[3] for e in wire if e[0] in ("talvek.wasm", "talvek.data")),
              "the program and its data arrive compressed")
        check_packed_pictures(driver, os.path.join(native_build, "TALVEK"))
        check_encodings(f"http://127.0.0.1:{port}/", built)

        # Installable: the browser finds the app manifest and nothing that
        # keeps the page from being installed.
        check(wait_for(driver, "navigator.serviceWorker.controller !== null", 30),
              "the service worker keeps the page after its first load")
        manifest = driver.cdp("Page.getAppManifest")
        parsed = json.loads(manifest.get("data") or "{}")
        check(not manifest.get("errors") and parsed.get("name") == "Talvek" and
              parsed.get("orientation") == "landscape" and
              {i.get("sizes") for i in parsed.get("icons", [])} >= {"192x192", "512x512"},
              f"the app manifest names Talvek, landscape, with icons ({manifest.get('errors')})")
        errors = driver.cdp("Page.getInstallabilityErrors").get("installabilityErrors")
        check(errors == [], f"the browser can install the page as an app ({errors})")
        driver.go(f"{page}?script={SCRIPT}&seed={SEED}")
        if wait_for(driver, "window.talvekFirstFrameAt !== undefined", 30):
            print(f"start to first screen: {driver.run('return window.talvekFirstFrameAt'):.0f} ms"
                  " (warm: the files kept by the service worker)")
        for script, seed in COMPARED:
            compare_with_native(driver, page, site, script, seed)
        # Back to the start of a game: it waits at the main menu.
        driver.go(f"{page}?script={SCRIPT}&seed={SEED}")
        waits = native_result(site, SCRIPT)[0].count("wait")
        wait_for(driver, "talvekTrace().split('\\n').filter(l => l === 'wait').length >= "
                 f"{waits}", 60)

        # Idle: the game waits at the main menu; the tab uses next to no CPU.
        driver.cdp("Performance.enable")
        def busy():
            metrics = {m["name"]: m["value"] for m in driver.cdp("Performance.getMetrics")["metrics"]}
            return metrics.get("TaskDuration", 0.0)
        before = busy()
        time.sleep(5)
        idle = busy() - before
        print(f"idle tab: {idle * 1000:.1f} ms of work in 5 s")
        check(idle < 0.25, "the tab is idle while the game waits")

        # Silence suspends the audio context (no audio thread for an idle
        # tab), as the native game closes its device; the next tone resumes it.
        check(driver.run("return talvekAudioContexts.length") > 0,
              "the scripted start sounded the key clicks")
        check(wait_for(driver, "talvekAudioContexts.every((c) => c.state === 'suspended')", 15),
              "a few seconds after the last tone the audio context is suspended")
        driver.run("window.dispatchEvent(new KeyboardEvent('keydown', {key: 'ArrowDown'}));")
        check(wait_for(driver, "talvekAudioContexts.some((c) => c.state === 'running')", 5),
              "the next tone resumes the audio context")
        driver.run("window.dispatchEvent(new KeyboardEvent('keydown', {key: 'ArrowUp'}));")

        # Keys typed into the page reach the game once the script is over.
        driver.run("window.dispatchEvent(new KeyboardEvent('keydown', {key: 'ArrowUp'}));"
                   "window.dispatchEvent(new KeyboardEvent('keydown', {key: 'Enter'}));")
        check(wait_for(driver, "talvekTrace().includes('Runde beenden ?')", 10),
              "keys of the page choose in the main menu (\"Runde beenden ?\")")

        # The picture is the largest 4:3 that fits the window beside or under
        # the bar, scaled without smoothing.
        for width, height, least_width, least_height in SCREENS:
            driver.cdp("Emulation.setDeviceMetricsOverride", {
                "width": width, "height": height, "deviceScaleFactor": 1, "mobile": False})
            time.sleep(0.5)
            shown = driver.run(
                "const r = document.getElementById('screen').getBoundingClientRect();"
                "return {x: r.x, y: r.y, width: r.width, height: r.height, rendering:"
                " getComputedStyle(document.getElementById('screen')).imageRendering};")
            check(abs(shown["width"] * 3 - shown["height"] * 4) <= 4 and shown["x"] >= 0 and
                  shown["y"] >= 0 and shown["x"] + shown["width"] <= width and
                  shown["y"] + shown["height"] <= height and shown["width"] >= least_width and
                  shown["height"] >= least_height and shown["rendering"] == "pixelated",
                  f"in a {width} x {height} window the picture is 4:3, crisp, inside it and at "
                  f"least {least_width} x {least_height} ({shown})")
        driver.cdp("Emulation.clearDeviceMetricsOverride")

        # The page says what the mouse does, and the pointer marks the item it
        # stands on: "Nein" of the house's menu (at 320, 255 on the screen,
        # the marker left of it at 302), then "Ja" again; the mouse is never
        # captured. The double Escape then ends the program: the page says so
        # and takes no more keys.
        check("Der Zeiger markiert, ein Klick w\u00e4hlt" in driver.run("return document.body.innerText"),
              "the page says what the mouse does")
        for item_y, marker in ((259, 'text 302 255 15 left "\u2192"'),
                               (249, 'text 302 245 15 left "\u2192"')):
            drawn = driver.run("return talvekTrace().length")
            point(driver, 330, item_y)
            check(wait_for(driver, f"talvekTrace().slice({drawn}).includes({json.dumps(marker)})", 10),
                  f"the pointer at (330, {item_y}) of the screen marks the item there")
        check(driver.run("return document.pointerLockElement === null"),
              "the pointer is not captured")
        key(driver, "Escape", 27)
        key(driver, "Escape", 27)
        check(wait_for(driver, "talvekTrace().includes('\\nend 0') && document.body.innerText"
                       ".includes('Programm beendet. Neu laden, um weiterzuspielen.')", 10),
              "after the double Escape the program ends and the page says so")
        taken = driver.run(
            "const event = new KeyboardEvent('keydown', {key: 'Enter', cancelable: true});"
            "window.dispatchEvent(event);"
            "return event.defaultPrevented || Module.talvekPage.events.length > 0;")
        check(not taken, "a key after the end is left to the browser, not queued for the game")

        # A script name that is not a plain file name of the site is refused.
        for bad in ("..%2Fnative-trace.txt", "https%3A%2F%2Fexample.invalid%2Fx", ".hidden"):
            driver.go(f"{page}?script={bad}")
            refused = wait_for(driver, "document.getElementById('message').textContent"
                               " === 'Unbekanntes Skript.'", 20)
            check(refused, f"the script name {bad} is refused")

        # The page's own German button opens the file chooser for a save; the
        # browser's file control (which speaks the browser's language) is not
        # shown, and a file chosen through it lands in the saves' directory.
        driver.go(f"{page}?seed={SEED}")
        wait_for(driver, "window.talvekFirstFrameAt !== undefined ||"
                 " !document.getElementById('begin').hidden", 30)
        shown_file_inputs = driver.run(
            "return [...document.querySelectorAll('input[type=file]')]"
            ".filter((input) => input.getClientRects().length > 0).length")
        check(shown_file_inputs == 0, "no browser file control is shown")
        check("Spielstand laden…" in driver.run("return document.getElementById('bar').innerText"),
              "the page offers \"Spielstand laden…\"")
        driver.run("window.chooserOpened = false; document.querySelector('input[type=file]')"
                   ".addEventListener('click', (event) => { chooserOpened = true;"
                   " event.preventDefault(); });")
        clicked = click(driver, "[...document.querySelectorAll('#bar button')].find((b) =>"
                        " b.textContent === 'Spielstand laden…')")
        check(clicked and wait_for(driver, "chooserOpened", 5), "\"Spielstand laden…\" opens the file chooser")
        fixture = os.path.join(site, "SPIEL4.TVK")
        with open(fixture, "wb") as f:
            f.write(bytes(range(256)) * 4)
        upload = driver.call("POST", f"/session/{driver.session}/element",
                             {"using": "css selector", "value": "input[type=file]"})
        element = next(iter(upload.values()))
        driver.call("POST", f"/session/{driver.session}/element/{element}/value",
                    {"text": fixture})
        check(wait_for(driver, "(() => { try { return Module.FS.readFile("
                       "'/home/web_user/.local/share/talvek/SPIEL4.TVK').length === 1024;"
                       " } catch (e) { return false; } })()", 10),
              "a save chosen in the file chooser lands in the browser's storage")

        # Before the game draws, the page says that it is loading.
        gate = threading.Event()
        QuietHandler.held["/talvek.data"] = gate
        threading.Timer(60, gate.set).start()
        driver.cdp("Network.enable")
        driver.cdp("Network.setCacheDisabled", {"cacheDisabled": True})
        driver.cdp("Network.setBypassServiceWorker", {"bypass": True})
        try:
            driver.go(f"{page}?seed={SEED}")
            time.sleep(1)
            loading = driver.run("return [document.body.innerText,"
                                 " window.talvekFirstFrameAt === undefined]")
        finally:
            gate.set()
            del QuietHandler.held["/talvek.data"]
            driver.cdp("Network.setCacheDisabled", {"cacheDisabled": False})
            driver.cdp("Network.setBypassServiceWorker", {"bypass": False})
        check(loading[1] and "Talvek wird geladen" in loading[0],
              f"before the first screen the page says \"Talvek wird geladen\" ({loading[0]!r})")
        # The automatic save of an earlier test is offered: a new game.
        wait_for(driver, "window.talvekFirstFrameAt !== undefined ||"
                 " !document.getElementById('begin').hidden", 30)
        if not driver.run("return document.getElementById('begin').hidden"):
            check(not driver.run("return document.body.innerText.includes('wird geladen')"),
                  "with the offer of the automatic save the loading text goes")
            click(driver, "document.getElementById('new-game')")
        check(wait_for(driver, "window.talvekFirstFrameAt !== undefined &&"
                       " !document.body.innerText.includes('wird geladen')", 30),
              "with the first screen the loading text goes")

        # A picture pack that does not arrive, or not whole (one byte short),
        # ends the start with the page's message: not the loading text for
        # ever, nor a game with pictures cut short.
        pack = os.path.join(site, "talvek.data")
        kept = {}
        for suffix in ("", ".gz", ".br"):
            if os.path.exists(pack + suffix):
                with open(pack + suffix, "rb") as f:
                    kept[suffix] = f.read()
        driver.cdp("Network.setCacheDisabled", {"cacheDisabled": True})
        driver.cdp("Network.setBypassServiceWorker", {"bypass": True})
        try:
            for case, body in (("missing", None), ("one byte short", kept[""][:-1])):
                for suffix in kept:
                    if os.path.exists(pack + suffix):
                        os.remove(pack + suffix)
                if body is not None:
                    with open(pack, "wb") as f:
                        f.write(body)
                driver.go(f"{page}?seed={SEED}")
                told = wait_for(driver, "document.getElementById('message').textContent"
                                ".startsWith('Talvek konnte nicht geladen werden')", 20)
                check(told and driver.run("return window.talvekFirstFrameAt === undefined"),
                      f"a picture pack {case} ends the start with the page's message")
        finally:
            for suffix, data in kept.items():
                with open(pack + suffix, "wb") as f:
                    f.write(data)
            driver.cdp("Network.setCacheDisabled", {"cacheDisabled": False})
            driver.cdp("Network.setBypassServiceWorker", {"bypass": False})

        # A game saved in the page is loaded again after a reload.
        driver.go(f"{page}?script=save_game.txt&seed={SEED}")
        saved = wait_for(driver, "talvekTrace().includes('Speichern war erfolgreich!')", 60)
        check(saved, "the page saves a game (\"Speichern war erfolgreich!\")")
        in_storage = wait_for(driver, "(() => { try { return Module.FS.readFile("
                              "'/home/web_user/.local/share/talvek/SPIEL3.TVK').length === 17610;"
                              " } catch (e) { return false; } })()", 10)
        check(in_storage, "the save is in the browser's storage directory, 17610 bytes")
        packed = driver.run("return Module.FS.readdir('/TALVEK')"
                            ".filter(name => name !== '.' && name !== '..').sort();")
        check(packed == ["EGAVGA", "HERCULES"],
              f"only the picture folders are packed into the page ({packed})")
        time.sleep(1)  # the storage is written asynchronously
        driver.go(f"{page}?script=load_game.txt&seed={SEED}")
        loaded = wait_for(driver, "talvekTrace().includes('Laden war erfolgreich!')", 60)
        check(loaded, "after a reload the saved game loads (\"Laden war erfolgreich!\")")

        # Without a network (the DevTools protocol's offline mode, and the
        # server answering nothing) the page starts from the service worker's
        # copy and plays the start-up script as the native game does.
        driver.cdp("Network.emulateNetworkConditions", {
            "offline": True, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
        QuietHandler.offline = True
        try:
            compare_with_native(driver, page, site, SCRIPT, SEED)
        finally:
            QuietHandler.offline = False
            driver.cdp("Network.emulateNetworkConditions", {
                "offline": False, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})

        # By touch alone on a phone held sideways: the picture and the page's
        # keys on one screen, a month played by taps on the menus, on the
        # page's keys and on the wheels' digits, dragged up to turn them. What
        # the game drew is what the keys drew natively (the marker, the caret
        # and the waits aside: they follow the finger, not the keys), and so
        # is the automatic save written at the month's end.
        native_touch, native_save = play_native_resume(native_build, site)
        driver.cdp("Emulation.setDeviceMetricsOverride", {
            "width": 844, "height": 390, "deviceScaleFactor": 3, "mobile": True})
        driver.cdp("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        driver.go(f"{page}?trace=1&seed={TOUCH_SEED}")
        # An earlier game left its automatic save: a new game is asked for.
        check(wait_for(driver, "!document.getElementById('new-game').closest('[hidden]')", 30),
              "with an automatic save the page offers a new game beside it")
        at = driver.run("const r = document.getElementById('new-game').getBoundingClientRect();"
                        "return [r.x + r.width / 2, r.y + r.height / 2];")
        touch(driver, at[0], at[1])
        check(wait_for(driver, "talvekTrace().endsWith('wait\\n')", 30), "a touch starts a new game")
        layout = driver.run(
            "const inside = (r) => r.left >= 0 && r.top >= 0 && r.right <= innerWidth &&"
            " r.bottom <= innerHeight;"
            "const picture = document.getElementById('screen').getBoundingClientRect();"
            "const keys = [...document.querySelectorAll('#keys button')].map((b) =>"
            " b.getBoundingClientRect());"
            "return {window: [innerWidth, innerHeight], picture: [picture.left, picture.top,"
            " picture.width, picture.height], keys: keys.length, last: keys.length &&"
            " [keys[keys.length - 1].right, keys[keys.length - 1].bottom],"
            " inside: inside(picture) && keys.every(inside), apart: keys.every((k) =>"
            " k.right <= picture.left || k.left >= picture.right || k.bottom <= picture.top ||"
            " k.top >= picture.bottom)};")
        check(layout["keys"] > 0 and layout["inside"] and layout["apart"] and
              layout["picture"][2] >= 500,
              f"in 844 x 390 the picture and the page's keys are on the screen side by side ({layout})")
        missed = play_by_touch(driver)
        check(missed is None, f"every choice of {TOUCH_SCRIPT} is made by touch (missed: {missed})")
        web_touch = driver.run("return talvekTrace()")
        check(game_lines(web_touch) == game_lines(native_touch),
              f"by touch the game draws what the keys draw natively "
              f"({len(game_lines(native_touch))} lines, marker and caret aside)")
        if game_lines(web_touch) != game_lines(native_touch):
            for i, (a, b) in enumerate(zip(game_lines(web_touch) + [None],
                                           game_lines(native_touch) + [None])):
                if a != b:
                    print(f"  first difference at line {i + 1}: web {a!r}, native {b!r}")
                    break
        check(wait_for(driver, "(() => { try { return Module.FS.readFile("
                       "'/home/web_user/.local/share/talvek/AUTOSAVE.TVK').join(',') === "
                       f"{json.dumps(','.join(str(b) for b in native_save))}; }} catch (e) {{"
                       " return false; }})()", 10),
              "the page's automatic save holds the month's end as the native one does")
        driver.cdp("Emulation.setTouchEmulationEnabled", {"enabled": False})
        driver.cdp("Emulation.clearDeviceMetricsOverride")

        # The tab closed once the month's end is in the browser's storage,
        # and the page opened again: "Letztes Spiel fortsetzen" goes on with
        # the automatic save as "--resume" does natively.
        stored = wait_for(driver, "!Module.talvekPage.syncing", 10)
        old_tab = driver.call("GET", f"/session/{driver.session}/window")
        new_tab = driver.call("POST", f"/session/{driver.session}/window/new", {"type": "tab"})["handle"]
        driver.call("DELETE", f"/session/{driver.session}/window")
        driver.call("POST", f"/session/{driver.session}/window", {"handle": new_tab})
        check(stored and old_tab not in driver.call("GET", f"/session/{driver.session}/window/handles"),
              "the tab of the game is closed after its storage is written")
        driver.go(f"{page}?trace=1&seed={TOUCH_SEED}")
        offered = wait_for(driver, "document.getElementById('resume').textContent === "
                           "'Letztes Spiel fortsetzen' && !document.getElementById('resume')"
                           ".closest('[hidden]')", 30)
        check(offered, "the page opened again offers \"Letztes Spiel fortsetzen\"")
        if offered:
            click(driver, "document.getElementById('resume')")
            with open(os.path.join(site, RESUME_SCRIPT), encoding="utf-8") as f:
                resume_keys = [w for line in f for w in line.split("#")[0].split()]
            for name in resume_keys:
                before = driver.run("return talvekTrace().length")
                wait_for(driver, "talvekTrace().endsWith('wait\\n')", 20)
                key(driver, *(("F10", 121) if name == "F10" else ("Enter", 13)))
                settled(driver, before)
            native_resumed = [line for line in play_native_resume.resumed.splitlines()
                              if not line.startswith("end ")]
            web_resumed = [line for line in driver.run("return talvekTrace()").splitlines()
                           if not line.startswith("end ")]
            report = [line for line in native_resumed if "Februar 1975" in line or "DM" in line]
            check(web_resumed == native_resumed and len(report) >= 2,
                  f"the game goes on with the automatic save as \"--resume\" does: the same "
                  f"{len(native_resumed)} lines, among them {report}")

        # A new build (another service worker, a changed page): the visit
        # after it fetches the new files; the next load shows the new page and
        # only the new build's cache is left.
        old_build = driver.run_async("caches.keys().then(arguments[0])")
        with open(os.path.join(built, "service-worker.js"), encoding="utf-8") as f:
            worker = f.read()
        new_build = "talvek-" + "0123456789abcdef"
        with open(os.path.join(built, "index.html"), encoding="utf-8") as f:
            new_page = f.read().replace("<title>Talvek</title>", "<title>Talvek (neu)</title>")
        for name, text in (("service-worker.js", re.sub(r"talvek-[0-9a-f]{16}", new_build, worker)),
                           ("index.html", new_page)):
            for suffix in ("", ".gz", ".br"):
                os.remove(os.path.join(site, name + suffix))
            with open(os.path.join(site, name), "w", encoding="utf-8") as f:
                f.write(text)
        driver.go(f"{page}?seed={SEED}")
        check(driver.run("return document.title") == "Talvek",
              "the visit after a new build still plays the build it has")
        deadline = time.time() + 30
        while driver.run_async("caches.keys().then(arguments[0])") != [new_build]:
            if time.time() > deadline:
                break
            time.sleep(0.2)
        replaced = driver.run_async("caches.keys().then(arguments[0])") == [new_build]
        check(replaced, f"the new build's cache replaces the old one ({old_build} before)")
        check("neue Version" in driver.run("return document.body.innerText"),
              "the page says that a new version is ready for the next load")
        driver.go(f"{page}?seed={SEED}")
        check(driver.run("return document.title") == "Talvek (neu)",
              "the next load shows the new build's page")
    finally:
        if driver:
            driver.quit()
        chromedriver.terminate()
        server.shutdown()
        shutil.rmtree(site, ignore_errors=True)
    if failures:
        print(f"{len(failures)} check(s) failed")
        return 1
    print("browser test passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
