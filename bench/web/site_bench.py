#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Measures the site served over http://127.0.0.1 in Chromium and WebKit: the bytes the server
sends (bodies and headers) and the time from the start of the navigation to the title screen
drawn, on a first visit (nothing in the browser's caches), on a later visit (the service
worker in control, the server up) and on a visit with the server stopped. Each round uses a
folder address of its own, so that its first visit is a first one. Then, in Chromium at
500 kbit/s, when the first words and the title screen show on a first visit of the site and of
the single file beside it. Prints one line per figure; asserts nothing.

    site_bench.py build-web/site [ROUNDS]
"""
import statistics
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tests" / "web"))
from page_bench import DRAWN_JS  # noqa: E402
from siteserver import SiteServer  # noqa: E402
from webpage import Engine  # noqa: E402

def wait_for(driver, script, timeout=30.0):
    end = time.time() + timeout
    while not driver.execute_script(script):
        if time.time() > end:
            raise AssertionError("timed out waiting for: " + script)
        time.sleep(0.02)


def drawn_ms(driver):
    wait_for(driver, "return window.catchupDrawn !== undefined")
    driver.execute_script("window.catchupDrawnAt = 0;"
                          "catchupDrawn.then(function(t) { catchupDrawnAt = t; });")
    wait_for(driver, "return catchupDrawnAt > 0")
    return driver.execute_script("return catchupDrawnAt")


def sent(log):
    return sum(e[3] + e[4] for e in log), len(log)


def measure(engine_name, site, rounds):
    variants = {f"r{i}": {"inject": DRAWN_JS} for i in range(rounds)}
    server = SiteServer(site, variants, 0)
    server.start()
    engine = Engine(engine_name)
    figures = {"first": [], "later": [], "offline": []}
    try:
        driver = engine.driver
        for i in range(rounds):
            url = server.url(f"r{i}")
            server.take_log()
            driver.get(url)
            ms = drawn_ms(driver)
            wait_for(driver, "return !!(navigator.serviceWorker && "
                             "navigator.serviceWorker.controller)")
            time.sleep(3)  # the worker's own requests, when it fills its cache
            figures["first"].append((ms,) + sent(server.take_log()))
            driver.get(url)
            ms = drawn_ms(driver)
            time.sleep(3)  # and the worker's check for a new build
            figures["later"].append((ms,) + sent(server.take_log()))
            # The probe that times the title screen is kept with the site's own files: the test
            # server lists it in the worker's files of a variant that injects it.
            server.stop()
            driver.get(url)
            figures["offline"].append((drawn_ms(driver), 0, 0))
            server.start()
    finally:
        server.stop()
        engine.close()
    for visit_kind, rows in figures.items():
        ms = [r[0] for r in rows]
        size = statistics.median(r[1] for r in rows)
        requests = statistics.median(r[2] for r in rows)
        print(f"{engine_name}: {visit_kind} visit: {size / 1000:.1f} kB sent in "
              f"{requests:.0f} responses; title screen drawn at median {statistics.median(ms):.0f} "
              f"ms (min {min(ms):.0f}, max {max(ms):.0f}; {len(ms)} rounds)")


def slow_first_visits(site, page):
    """Chromium at 500 kbit/s: when the page first shows something (the loading line, now)
    and when the title screen is drawn, on a first visit of the site and of the single file."""
    single = {"replace": {"catchup.html": page.read_text(encoding="utf-8")}}
    server = SiteServer(site, {"site": {}, "single": single}, 0)
    server.start()
    engine = Engine("chromium")
    try:
        driver = engine.driver
        driver.execute_cdp_cmd("Network.enable", {})
        driver.execute_cdp_cmd("Network.emulateNetworkConditions", {
            "offline": False, "latency": 40, "downloadThroughput": 500000 / 8,
            "uploadThroughput": 500000 / 8})
        # The same probe as in the other visits, here loaded before anything of the page's.
        driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": DRAWN_JS})
        for what, url in (("site", server.url("site")),
                          ("single file", server.url("single", "catchup.html"))):
            driver.get(url)
            drawn = drawn_ms(driver)
            painted = driver.execute_script(
                "var p = performance.getEntriesByName('first-contentful-paint')[0];"
                "return p ? p.startTime : -1")
            print(f"chromium at 500 kbit/s, first visit of the {what}: first words shown at "
                  f"{painted:.0f} ms, title screen drawn at {drawn:.0f} ms")
    finally:
        server.stop()
        engine.close()


def main():
    site = Path(sys.argv[1]).resolve()
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    total = sum(p.stat().st_size for p in site.iterdir() if p.is_file())
    print(f"site folder: {total / 1000:.1f} kB in {len(list(site.iterdir()))} files")
    for engine_name in ("chromium", "webkit"):
        measure(engine_name, site, rounds)
    slow_first_visits(site, site.parent / "catchup.html")


if __name__ == "__main__":
    main()
