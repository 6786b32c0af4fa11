#!/usr/bin/env python3
"""Idle CPU of the whole browser (every Chromium process: browser, renderer,
GPU, audio and network service) with the page waiting at the main menu,
against the same browser showing a blank page. The CPU ticks come from /proc,
so the audio thread and the compositor count, not only the page's main thread.

Usage: bench/web_idle.py [WEB_BUILD [SECONDS]]   (default build-web, 30 s;
build it first with scripts/build-web.sh)
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "web"))
import browser_test  # noqa: E402  (the test's server and WebDriver)

# The page starts the audio context on the first key click; its idle timeout
# (5 s) is over well before the measurement starts.
SETTLE = 10


def children():
    """Parent pid -> child pids, from /proc."""
    tree = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as f:
                fields = f.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        tree.setdefault(int(fields[1]), []).append(int(entry))
    return tree


def ticks_below(root):
    """User and system ticks of every process below root, by pid."""
    tree = children()
    found = {}
    todo = list(tree.get(root, []))
    while todo:
        pid = todo.pop()
        todo.extend(tree.get(pid, []))
        try:
            with open(f"/proc/{pid}/stat") as f:
                fields = f.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        found[pid] = int(fields[11]) + int(fields[12])
    return found


def measure(root, seconds):
    before = ticks_below(root)
    time.sleep(seconds)
    after = ticks_below(root)
    # A process started meanwhile counts from zero; one that ended is lost.
    return sum(t - before.get(pid, 0) for pid, t in after.items())


def main():
    web_build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build-web"))
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 30
    site = tempfile.mkdtemp(prefix="talvek-idle-")
    for name in os.listdir(os.path.join(web_build, "site")):
        os.symlink(os.path.join(web_build, "site", name), os.path.join(site, name))
    shutil.copy(os.path.join(ROOT, "tests", "scripts", browser_test.SCRIPT), site)
    waits = sum(1 for line in subprocess.run(
        [os.path.join(ROOT, "build", "talvek"), "--headless", "--game-dir",
         os.path.join(ROOT, "build", "TALVEK"), "--input", os.path.join(site, browser_test.SCRIPT),
         "--seed", browser_test.SEED, "--trace", "-"],
        capture_output=True, text=True, check=False).stdout.splitlines() if line == "wait")

    server, port = browser_test.serve(site)
    chromedriver, driver_port = browser_test.start_chromedriver()
    driver = None
    try:
        driver = browser_test.WebDriver(driver_port)
        hz = os.sysconf("SC_CLK_TCK")

        driver.go("about:blank")
        time.sleep(SETTLE)
        blank = measure(chromedriver.pid, seconds)
        print(f"blank page: {blank} ticks in {seconds:.0f} s ({100 * blank / hz / seconds:.2f} % of a core)")

        driver.go(f"http://127.0.0.1:{port}/index.html?script={browser_test.SCRIPT}"
                  f"&seed={browser_test.SEED}")
        if not browser_test.wait_for(driver, "talvekTrace().split('\\n').filter(l => l === 'wait')"
                                     f".length >= {waits}", 60):
            sys.exit("the page did not reach the main menu")
        time.sleep(SETTLE)
        idle = measure(chromedriver.pid, seconds)
        print(f"idle tab at the main menu: {idle} ticks in {seconds:.0f} s "
              f"({100 * idle / hz / seconds:.2f} % of a core)")
    finally:
        if driver:
            driver.quit()
        chromedriver.terminate()
        server.shutdown()
        shutil.rmtree(site, ignore_errors=True)


if __name__ == "__main__":
    main()
