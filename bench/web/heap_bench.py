#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Measures the page's JavaScript heap in Chromium over many automatic runs at speed 0, after
forced garbage collections: runs started from inside the page (the program's own input queue,
nothing else in the page's heap) and runs started by WebDriver clicks (trusted input, which
also makes the browser keep a paint-timing record per interaction, and WebDriver's own
results). Prints the heap at each count and the growth per run between the last two counts;
asserts nothing.

    heap_bench.py build-web/catchup.html [COUNT...]
"""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tests" / "web"))
from page_test import run_to_end, start  # noqa: E402
from webpage import Engine, Page  # noqa: E402

# Clicks 自  動 through the page's own input queue n times, each once the last run has ended.
RUNS_JS = """
var n = arguments[0], done = arguments[arguments.length - 1];
var page = CatchupPage, index = -1;
page.elements.forEach(function(el, i) { if (el && el.id === 'Command1') index = i; });
function ended() {
  return !document.querySelector('#Check1 input').disabled &&
         !document.querySelector('#Command2').disabled &&
         Module._catchup_inputs_taken() === page.posted;
}
(function next() {
  if (n-- <= 0) return done(true);
  page.post(page.CLICK, index, 0, '');
  (function wait() { setTimeout(ended() ? next : wait, 0); })();
})();
"""


def heap(driver):
    for _ in range(3):
        driver.execute_cdp_cmd("HeapProfiler.collectGarbage", {})
    return driver.execute_cdp_cmd("Runtime.getHeapUsage", {})["usedSize"]


def measure(page_path, counts, by_webdriver):
    engine = Engine("chromium")
    try:
        page = Page(engine, page_path.as_uri())
        page.open()
        start(page)
        page.set_speed("0")
        driver = engine.driver
        driver.set_script_timeout(3600)
        done, sizes = 0, []
        for count in counts:
            if by_webdriver:
                for _ in range(count - done):
                    run_to_end(page)
            else:
                driver.execute_async_script(RUNS_JS, count - done)
            done = count
            sizes.append(heap(driver))
            print(f"  {count} runs: {sizes[-1] / 1000:.1f} kB", flush=True)
        growth = (sizes[-1] - sizes[-2]) / (counts[-1] - counts[-2])
        print(f"  growth from {counts[-2]} to {counts[-1]} runs: {growth:.0f} bytes a run")
    finally:
        engine.close()


def main():
    page_path = Path(sys.argv[1]).resolve()
    counts = [int(a) for a in sys.argv[2:]] or [100, 500, 1000]
    print("runs started in the page:")
    measure(page_path, counts, False)
    print("runs started by WebDriver clicks:")
    measure(page_path, counts, True)


if __name__ == "__main__":
    main()
