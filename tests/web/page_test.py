#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The page in one engine (chromium or webkit), driven as a user would through WebDriver: one
table of cases in one browser session, each case on a freshly opened page. Prints a line per
case and "N passed, N failed"; fails when a case fails.

    page_test.py --engine chromium|webkit --page build-web/catchup.html [--shots DIR] [CASE...]
"""
import argparse
import random
import re
import sys
import time
import traceback
from pathlib import Path

from selenium.webdriver.common.keys import Keys

from webpage import Engine, Page

CAPTION = "３.１次方程式 (by Orvaine)"
ENDED = "授業は終わりました。もう一度始めるには、ページを読み込み直してください。"
LESSON = ["Picture1", "Picture2", "Picture3", "Command1", "Command2", "Command5", "Command6",
          "Line1", "Line3", "Line4", "Line5", "Line7", "Check1", "Check2", "Check3"]
TITLE_HIDDEN = LESSON + ["Text2", "Text3", "Text4", "Text5", "Label1", "Label2", "Label11",
                         "Label4", "Label5", "Line2", "Line6"]
PARKING = {"Line3": (584, 510, 608, 510), "Line4": (624, 510, 648, 510),
           "Line5": (664, 510, 688, 510), "Line7": (704, 510, 728, 510)}
TRACKS = ["Line2", "Line6", "Label4", "Label5"]
TIME = ["Label1", "Label2", "Label11", "Text4", "Text5"]

GREEN, BLUE, RED, OLIVE = (0, 128, 0), (0, 0, 255), (255, 0, 0), (192, 192, 0)


class Check:
    """Collects the differences of one case, so that a case reports all of them at once."""

    def __init__(self):
        self.failures = []

    def eq(self, what, got, want):
        if got != want:
            self.failures.append(f"{what}: got {got!r}, want {want!r}")

    def true(self, what, ok):
        if not ok:
            self.failures.append(what)

    def place(self, s, name, left, top):
        self.eq(f"{name} place", (s[name]["left"], s[name]["top"]), (left, top))

    def line(self, s, name, ends):
        got = tuple(s[name][k] for k in ("x1", "y1", "x2", "y2"))
        self.eq(f"{name} ends", got, ends)

    def shown(self, s, names, shown=True):
        for n in names:
            self.eq(f"{n} shown", s[n]["shown"], shown)

    def enabled(self, s, names, enabled=True):
        for n in names:
            self.eq(f"{n} enabled", s[n]["enabled"], enabled)

    def colour(self, page, image, x, y, want, tolerance=16):
        got = page.pixel(image, x, y)
        if any(abs(g - w) > tolerance for g, w in zip(got, want)):
            self.failures.append(f"colour at {x},{y}: got {got}, want {want}")


def start(page):
    page.click("syoki")
    page.wait_for("return document.getElementById('Form1').offsetWidth === 950")


def run_to_end(page, button="Command1"):
    """Clicks a run button and waits until the run has ended (the hint boxes are enabled)."""
    page.click(button)
    wait_for_end(page)


def wait_for_end(page, timeout=60):
    page.wait_for("return !document.querySelector('#Check1 input').disabled && "
                  "!document.querySelector('#Command2').disabled", timeout=timeout)


# ---- the cases -------------------------------------------------------------------------------

def title_screen(page, c, shots):
    s = page.state()
    c.eq("title", page.driver.title, CAPTION)
    c.eq("lang", page.driver.execute_script("return document.documentElement.lang"), "ja")
    c.eq("client area", (s["form"]["width"], s["form"]["height"]), (696, 519))
    c.true("title illustration shown", s["form"]["backdrop"])
    c.eq("start caption", s["syoki"]["text"], "スタート")
    c.eq("speed text", s["Combo1"]["text"], "20")
    c.shown(s, ["Label6", "Label3", "syoki", "end", "Combo1"])
    c.shown(s, TITLE_HIDDEN, False)
    c.place(s, "end", 832, 8)  # right of the client area: out of view
    c.eq("focus", s["form"]["focus"], "end")
    image = page.screenshot(shots and f"{shots}/title-{page.engine.name}.png")
    c.colour(page, image, 10, 43, BLUE)           # the lesson title's background
    c.colour(page, image, 316, 12, (128, 255, 255))  # the start button's face
    c.colour(page, image, 650, 30, (255, 255, 255))  # the illustration's white top band
    c.colour(page, image, 17, 505, GREEN)         # the speed box's caption


def space_on_title_quits(page, c, shots):
    page.keys(" ")
    page.wait_for("return !!document.getElementById('ended')", timeout=5)
    c.eq("ended", page.ended(), [False, ENDED])


def reset(page, c, shots):
    start(page)
    s = page.state()
    c.eq("reset caption", s["syoki"]["text"], "初期画面")
    c.eq("client width", s["form"]["width"], 950)
    c.true("illustration gone", not s["form"]["backdrop"])
    c.shown(s, LESSON)
    c.shown(s, TRACKS + TIME + ["Text2", "Text3"], False)
    c.enabled(s, ["Command5", "Command6"], False)
    c.enabled(s, ["Command1", "Command2", "Check1", "Check2", "Check3", "end"])
    c.place(s, "Picture2", 67, 181)
    c.place(s, "Picture3", 67, 181)
    for name, ends in PARKING.items():
        c.line(s, name, ends)
    image = page.screenshot()
    c.colour(page, image, 400, 500, GREEN)   # the band
    c.colour(page, image, 596, 510, RED)     # the parking row, red, blue, red, blue
    c.colour(page, image, 636, 510, BLUE)
    c.colour(page, image, 676, 510, RED)
    c.colour(page, image, 716, 510, BLUE)
    c.colour(page, image, 500, 234, (220, 229, 8), tolerance=48)  # the road


def plain_run(page, c, shots):
    start(page)
    page.set_speed("0")
    run_to_end(page)
    s = page.state()
    c.place(s, "Picture2", 850, 181)
    c.place(s, "Picture3", 886, 181)
    for name, ends in PARKING.items():
        c.line(s, name, ends)
    c.enabled(s, ["Command2", "Check1", "Check3"])
    c.enabled(s, ["Command5", "Command6"], False)


def hint2_run(page, c, shots):
    start(page)
    page.click("Check3")
    page.click("Check2")
    page.set_speed("0")
    run_to_end(page)
    s = page.state()
    c.place(s, "Picture2", 634, 246)
    c.place(s, "Picture3", 634, 330)
    c.line(s, "Line3", (99, 298, 663, 298))
    c.line(s, "Line5", (99, 382, 663, 382))
    c.line(s, "Line4", (99, 250, 99, 400))
    c.line(s, "Line7", (664, 250, 664, 400))
    c.place(s, "Text2", 554, 265)
    c.place(s, "Text3", 554, 349)
    c.eq("Text2", s["Text2"]["text"], " 1260m")
    c.eq("Text3", s["Text3"]["text"], " 1260m")
    c.eq("Text4", s["Text4"]["text"], " 21.0分")
    c.eq("Text5", s["Text5"]["text"], " 18.0分")
    c.shown(s, TRACKS + TIME + ["Text2", "Text3"])
    image = page.screenshot(shots and f"{shots}/lesson-hint2-{page.engine.name}.png")
    c.colour(page, image, 300, 298, RED)     # A's bar
    c.colour(page, image, 300, 382, RED)     # B's bar
    c.colour(page, image, 99, 270, BLUE)     # start marker
    c.colour(page, image, 664, 270, BLUE)    # meeting marker
    c.colour(page, image, 800, 296, OLIVE)   # A's track beyond the bar
    c.colour(page, image, 557, 291, (192, 255, 192))  # A's distance read-out
    c.colour(page, image, 400, 500, GREEN)


def speed_change_in_run(page, c, shots):
    start(page)
    page.set_speed("40")
    page.click("Command1")
    time.sleep(0.5)
    moved = page.state()["Picture2"]["left"]
    c.true(f"A moving at 40 ms a step ({moved})", 67 < moved < 400)
    page.set_speed("0")  # read afresh at the next step: the rest of the walk at once
    wait_for_end(page)
    c.place(page.state(), "Picture2", 850, 181)


def reset_and_second_run_in_run(page, c, shots):
    start(page)
    page.set_speed("20")
    page.click("Command1")
    time.sleep(0.4)
    before = page.state()["Picture2"]["left"]
    page.click("syoki")  # the reset inside the pause: the run goes on from the start place
    s = page.state()
    # Back at the start, then a step on for every pause since: behind where it was.
    c.true(f"A back towards the start ({before} before the reset, {s['Picture2']['left']} after)",
           s["Picture2"]["left"] < before)
    c.enabled(s, ["Command2"], False)
    page.click("Command1")  # a second run inside the first one's pause
    page.set_speed("0")
    wait_for_end(page)
    s = page.state()
    # The inner run plays the whole walk; the outer one then ends after its pause.
    c.place(s, "Picture2", 850, 181)
    c.place(s, "Picture3", 886, 181)
    c.true(f"pumps nested ({s['form']['deepest']})", s["form"]["deepest"] >= 3)


def manual_run(page, c, shots):
    start(page)
    page.click("Check3")
    page.click("Command2")
    page.wait_for("return !document.getElementById('Command6').disabled")
    s = page.state()
    c.eq("focus in the wait", s["form"]["focus"], "Command6")
    c.line(s, "Line4", (99, 250, 99, 400))
    c.line(s, "Line3", (99, 298, 96, 298))
    page.click("Command6")
    page.click("Command6")
    page.click("Command5")
    page.wait_for("return document.getElementById('Text2').querySelector('input').value "
                  "=== ' 12m'")
    s = page.state()
    c.place(s, "Picture2", 72, 246)
    c.place(s, "Picture3", 67, 330)
    c.line(s, "Line3", (99, 298, 101, 298))
    c.eq("Text2", s["Text2"]["text"], " 12m")
    c.eq("Text3", s["Text3"]["text"], " 0m")
    page.click("Command5")
    page.click("Command5")  # past the start: the run ends
    wait_for_end(page)
    s = page.state()
    c.place(s, "Picture2", 67, 246)
    c.line(s, "Line7", (666, 250, 666, 400))
    c.enabled(s, ["Command5", "Command6"], False)


def manual_run_past_the_end(page, c, shots):
    start(page)
    page.click("Check1")
    page.click("Command2")
    page.wait_for("return !document.getElementById('Command6').disabled")
    # 105 steps to 210, one more past it; one key a pump (keys handled in the same pump make
    # one step, the last one deciding).
    for _ in range(106):
        page.keys(Keys.ARROW_RIGHT)
    wait_for_end(page, timeout=30)
    s = page.state()
    c.place(s, "Picture2", 634, 246)
    c.place(s, "Picture3", 634, 330)
    c.enabled(s, ["Command5", "Command6"], False)
    c.shown(s, ["Line7"])
    c.line(s, "Line7", PARKING["Line7"])  # no meeting marker without the second hint


def arrows_in_speed_box(page, c, shots):
    start(page)
    page.click("Command2")
    page.wait_for("return !document.getElementById('Command6').disabled")
    x, y, w, h = page.place("Combo1")
    page.click_at(x + 8, y + h / 2)
    page.driver.execute_script("document.querySelector('#Combo1 input').setSelectionRange(2, 2)")
    page.keys("%'")
    s = page.state()
    c.eq("typed text", s["Combo1"]["text"], "20%'")
    c.place(s, "Picture2", 67, 181)  # "%" and "'" are not the arrows
    page.driver.execute_script("document.querySelector('#Combo1 input').setSelectionRange(1, 1)")
    page.keys(Keys.ARROW_RIGHT)
    s = page.state()
    c.place(s, "Picture2", 72, 181)
    caret = page.driver.execute_script(
        "return document.querySelector('#Combo1 input').selectionStart")
    c.eq("the key also reached the speed box", caret, 2)
    c.eq("the wait's focus", s["form"]["focus"], "Command6")


# Each row: the clicks on the option boxes after a reset, then the final state.
OPTION_ROWS = [
    ("tick hint 1", ["Check1"], (1, 0), (67, 246), (67, 330), True, False),
    ("hint 1 over hint 2", ["Check3", "Check1"], (1, 0), (67, 246), (67, 330), True, False),
    ("untick hint 1", ["Check1", "Check1"], (0, 0), (67, 181), (67, 181), False, False),
    ("tick hint 2", ["Check3"], (0, 1), (67, 246), (67, 330), True, True),
    ("hint 2 over hint 1", ["Check1", "Check3"], (0, 1), (67, 246), (67, 330), True, True),
    ("untick hint 2", ["Check3", "Check3"], (0, 0), (67, 181), (61, 181), False, False),
]


def options_table(page, c, shots):
    for name, clicks, values, a, b, tracks, readouts in OPTION_ROWS:
        page.open()
        start(page)
        for box in clicks:
            page.click(box)
        time.sleep(0.05)
        s = page.state()
        before = len(c.failures)
        c.eq("values", (s["Check1"]["value"], s["Check3"]["value"]), values)
        c.place(s, "Picture2", *a)
        c.place(s, "Picture3", *b)
        c.shown(s, TRACKS, tracks)
        c.shown(s, ["Text2", "Text3"], readouts)
        for i in range(before, len(c.failures)):
            c.failures[i] = f"{name}: {c.failures[i]}"
    page.click("Check2")
    time.sleep(0.05)
    c.shown(page.state(), TIME)
    page.click("Check2")
    time.sleep(0.05)
    c.shown(page.state(), TIME, False)


def time_box_in_run(page, c, shots):
    start(page)
    page.set_speed("20")
    page.click("Command1")
    time.sleep(0.3)
    page.click("Check2")
    time.sleep(0.3)
    s = page.state()
    c.shown(s, TIME)
    c.true(f"time read-out written ({s['Text4']['text']!r})",
           re.fullmatch(r" \d+\.\d分", s["Text4"]["text"]) is not None)
    c.enabled(s, ["Command2"], False)


INSTRUMENT_END = """
window.afterEnd = 0;
var ended = false, end = CatchupPage.end;
CatchupPage.end = function() { ended = true; return end.apply(CatchupPage, arguments); };
['place', 'placeLine', 'value', 'shown', 'enabled', 'caption', 'checked', 'focus']
  .forEach(function(k) {
    var f = CatchupPage[k];
    CatchupPage[k] = function() { if (ended) ++afterEnd; return f.apply(CatchupPage, arguments); };
  });
var sleep = CatchupPump.sleep;
CatchupPump.sleep = function(kind) {
  if (ended && kind !== 3) ++afterEnd;
  return sleep.apply(CatchupPump, arguments);
};
"""


def quit_in(page, c, button, speed):
    start(page)
    page.set_speed(speed)
    page.driver.execute_script(INSTRUMENT_END)
    page.click(button)
    time.sleep(0.3)
    page.click("end")
    page.wait_for("return !!document.getElementById('ended')", timeout=5)
    page.click_at(100, 100)
    page.keys(Keys.ARROW_RIGHT, " ")
    time.sleep(0.8)  # past the pause's deadline
    c.eq("ended", page.ended(), [False, ENDED])
    c.eq("code run after the end", page.driver.execute_script("return afterEnd"), 0)
    c.eq("errors", page.errors(), [])


def quit_in_pause(page, c, shots):
    quit_in(page, c, "Command1", "300")


def quit_in_wait(page, c, shots):
    quit_in(page, c, "Command2", "20")


def nested(page, c, button, key, clicks=1000):
    """A thousand runs, each handled in the first pause or wait of the one before: the clicks
    are all queued before the first is handled."""
    start(page)
    page.set_speed("1")
    page.driver.execute_script(
        "var b = document.getElementById(arguments[0]);"
        "for (var i = 0; i < arguments[2]; ++i) b.click();"
        "if (arguments[1]) window.dispatchEvent(new KeyboardEvent('keydown',"
        "  {key: arguments[1], bubbles: true}));", button, key, clicks)
    # Every click taken (an engine may queue some of them after the first has begun), and the
    # controls back: the last run has ended.
    page.wait_for("return Module._catchup_inputs_taken() === CatchupPage.posted && "
                  "!document.querySelector('#Check1 input').disabled && "
                  "!document.getElementById('Command2').disabled", timeout=120)
    s = page.state()
    c.true(f"a thousand nested runs ({s['form']['deepest']} pumps)", s["form"]["deepest"] > 1000)
    c.eq("errors", page.errors(), [])
    c.enabled(s, ["Command5", "Command6"], False)
    return s


def nested_automatic(page, c, shots):
    s = nested(page, c, "Command1", "")
    c.place(s, "Picture2", 850, 181)
    c.place(s, "Picture3", 886, 181)


def nested_past_the_stack(page, c, shots):
    """Three thousand clicks nested in each other's pauses: past what the browser's stack holds
    (Chromium's gives out near 2,250) the clicks are dropped, and the lesson goes on."""
    s = nested(page, c, "Command1", "", clicks=3000)
    c.true(f"clicks past the stack's room dropped ({s['form']['deepest']} pumps)",
           s["form"]["deepest"] < 2200)
    c.place(s, "Picture2", 850, 181)
    c.place(s, "Picture3", 886, 181)
    page.set_speed("0")
    page.click("Command1")  # the page still answers: a run from the start
    page.wait_for("return !document.getElementById('Command2').disabled")
    c.place(page.state(), "Picture2", 850, 181)
    c.eq("errors", page.errors(), [])


def nested_manual(page, c, shots):
    s = nested(page, c, "Command2", "ArrowLeft")
    c.place(s, "Picture2", 67, 181)
    c.place(s, "Picture3", 67, 181)


def full_width_speed(page, c, shots):
    start(page)
    page.set_speed("０")  # typed through an input method: read as 0
    run_to_end(page)
    c.place(page.state(), "Picture2", 850, 181)


def tap_starts(page, c, shots):
    page.click("syoki", pointer="touch")
    page.wait_for("return document.getElementById('Form1').offsetWidth === 950", timeout=5)
    c.eq("reset caption", page.state()["syoki"]["text"], "初期画面")


def scales_to_the_view(page, c, shots):
    """The whole form at the largest size the view holds, on both screens, following the
    view's size."""
    fit = ("var f = document.getElementById('Form1'), r = f.getBoundingClientRect();"
           "return [r.left, r.top, r.right, r.bottom, r.width / f.offsetWidth];")
    try:
        for width, height in ((1024, 768), (800, 600)):
            page.engine.resize_view(width, height)
            page.open()
            for screen, form_width in (("title", 696), ("lesson", 950)):
                if screen == "lesson":
                    start(page)
                left, top, right, bottom, scale = page.driver.execute_script(fit)
                want = min(width / form_width, height / 519)
                c.true(f"{width}x{height} {screen}: scale {scale:.3f}, want {want:.3f}",
                       abs(scale - want) < 0.01)
                c.true(f"{width}x{height} {screen}: inside the view",
                       left >= -0.5 and top >= -0.5 and right <= width + 0.5
                       and bottom <= height + 0.5)
    finally:
        page.engine.resize_view(950, 519)


def bad_input(page, c, shots):
    """A seeded stream of clicks and keys anywhere, inside runs and between them."""
    rng = random.Random(11)
    start(page)
    page.set_speed("5")
    keys = [Keys.ARROW_LEFT, Keys.ARROW_RIGHT, " ", "%", "'", "1", Keys.TAB, Keys.ENTER]
    for _ in range(150):
        if page.ended()[1]:
            break  # the quit button has the focus at times: a space or Enter ends the lesson
        if rng.random() < 0.7:
            x, y = rng.uniform(0, 830), rng.uniform(0, 519)  # left of the quit button
            page.click_at(x, y)
        else:
            page.keys(rng.choice(keys))
    time.sleep(0.2)
    form, line = page.ended()
    c.true("the form or the end line is there", form != (line is not None))
    if form:
        c.true("the page answers", page.state() is not None)
    c.eq("errors", page.errors(), [])


CASES = [title_screen, space_on_title_quits, reset, plain_run, hint2_run, speed_change_in_run,
         reset_and_second_run_in_run, manual_run, manual_run_past_the_end, arrows_in_speed_box,
         options_table, time_box_in_run, quit_in_pause, quit_in_wait, nested_automatic,
         nested_manual, nested_past_the_stack, full_width_speed, tap_starts, scales_to_the_view, bad_input]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--engine", required=True, choices=["chromium", "webkit"])
    parser.add_argument("--page", required=True)
    parser.add_argument("--shots")
    parser.add_argument("cases", nargs="*")
    args = parser.parse_args()
    url = Path(args.page).resolve().as_uri()
    cases = [k for k in CASES if not args.cases or k.__name__ in args.cases]
    engine = Engine(args.engine)
    passed = failed = 0
    try:
        page = Page(engine, url)
        for case in cases:
            c = Check()
            began = time.time()
            try:
                page.open()
                case(page, c, args.shots)
            except Exception:
                c.failures.append(traceback.format_exc())
            took = time.time() - began
            if c.failures:
                failed += 1
                print(f"FAIL {case.__name__} ({took:.1f} s)")
                for f in c.failures:
                    print("     " + f)
            else:
                passed += 1
                print(f"ok   {case.__name__} ({took:.1f} s)")
            sys.stdout.flush()
    finally:
        engine.close()
    print(f"{args.engine}: {passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
