#!/usr/bin/env python3
"""Time from the start of the page's navigation to its first screen, in
headless Chromium, served as scripts/serve-web.sh serves it (precompressed):
cold (a new browser profile: nothing cached, no service worker) and warm
(a later load of the same profile: the files kept by the service worker).
Also prints the machine's load average, which these times depend on.

Usage: bench/web_start.py [WEB_BUILD [RUNS]]   (default build-web, 5 runs;
build it first with scripts/build-web.sh)
"""
import os
import statistics
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "web"))
import browser_test  # noqa: E402  (the test's WebDriver and the site's server)


def first_screen(driver, page):
    driver.go(page)
    if not browser_test.wait_for(driver, "window.talvekFirstFrameAt !== undefined", 60):
        sys.exit("the page drew no screen")
    return driver.run("return window.talvekFirstFrameAt")


def main():
    web_build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build-web"))
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    server, port = browser_test.serve(os.path.join(web_build, "site"))
    chromedriver, driver_port = browser_test.start_chromedriver()
    page = f"http://127.0.0.1:{port}/index.html"
    cold, warm = [], []
    try:
        for _ in range(runs):
            driver = browser_test.WebDriver(driver_port)
            try:
                cold.append(first_screen(driver, page))
                if not browser_test.wait_for(driver, "navigator.serviceWorker.controller !== null", 30):
                    sys.exit("the service worker did not take the page")
                for _ in range(3):
                    warm.append(first_screen(driver, page))
            finally:
                driver.quit()
    finally:
        chromedriver.terminate()
        server.shutdown()
    load = " ".join(f"{x:.1f}" for x in os.getloadavg())
    for name, times in (("cold", cold), ("warm", warm)):
        print(f"{name}: median {statistics.median(times):.0f} ms, best {min(times):.0f} ms "
              f"({len(times)} runs)")
    print(f"load average {load} on {os.cpu_count()} cores")


if __name__ == "__main__":
    main()
