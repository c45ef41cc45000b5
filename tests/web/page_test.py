#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The page in one engine (chromium or webkit), driven as a user would through WebDriver: one
table of cases in one browser session, each case on a freshly opened page. Prints a line per
case and "N passed, N failed"; fails when a case fails.

    page_test.py --engine chromium|webkit --page build-web/catchup.html [--shots DIR]
                 [--axe node_modules/axe-core/axe.min.js] [CASE...]
"""
import argparse
import random
import re
import sys
import time
import traceback
from pathlib import Path

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions import interaction
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.actions.pointer_input import PointerInput
from selenium.webdriver.common.keys import Keys

from webpage import PLACE_JS, Engine, Page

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

def run_table(cases, play):
    """Plays each case with a fresh Check (play(case, check)), prints a line per case with its
    failures, and returns how many passed and failed."""
    passed = failed = 0
    for case in cases:
        c = Check()
        began = time.time()
        try:
            play(case, c)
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
    return passed, failed



def start(page):
    page.click("syoki")
    page.wait_for("return document.getElementById('Form1').offsetWidth === 950")


def run_to_end(page, button="Command1"):
    """Clicks a run button and waits until the run has ended (the hint boxes are enabled)."""
    page.click(button)
    wait_for_end(page)


def wait_for_left(page, name, left, timeout=10):
    """Waits until the control's left edge has reached left (a run under way)."""
    page.wait_for(PLACE_JS + "return place(arguments[0])[0] >= arguments[1]", timeout, name, left)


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


def drawn_at(page, name):
    """Where the control's element is drawn, in form pixels from the form's top-left corner:
    read from the page's layout, not from the place the program gave it."""
    return tuple(page.driver.execute_script(
        "var form = document.getElementById('Form1'), f = form.getBoundingClientRect();"
        "var r = document.getElementById(arguments[0]).getBoundingClientRect();"
        "var k = f.width / form.offsetWidth;"
        "return [Math.round((r.left - f.left) / k), Math.round((r.top - f.top) / k)];", name))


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
    # The figures are drawn where they are placed, after the run and back at the start.
    for name, place in (("Picture2", (850, 181)), ("Picture3", (886, 181))):
        c.eq(f"{name} drawn at", drawn_at(page, name), place)
    page.click("syoki")
    for name in ("Picture2", "Picture3"):
        c.eq(f"{name} drawn at after the reset", drawn_at(page, name), (67, 181))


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
    wait_for_left(page, "Picture2", 100)
    moved = page.state()["Picture2"]["left"]
    c.true(f"A moving at 40 ms a step ({moved})", 67 < moved < 400)
    page.set_speed("0")  # read afresh at the next step: the rest of the walk at once
    wait_for_end(page)
    c.place(page.state(), "Picture2", 850, 181)


def reset_and_second_run_in_run(page, c, shots):
    start(page)
    page.set_speed("20")
    page.click("Command1")
    wait_for_left(page, "Picture2", 120)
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
    c.shown(page.state(), TIME)
    page.click("Check2")
    c.shown(page.state(), TIME, False)


def time_box_in_run(page, c, shots):
    start(page)
    page.set_speed("20")
    page.click("Command1")
    wait_for_left(page, "Picture2", 70)
    page.click("Check2")
    # The read-outs show at once; the next step writes the time.
    page.wait_for("return /^ \\d+\\.\\d分$/.test("
                  "document.querySelector('#Text4 input').value)", timeout=5)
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
    if button == "Command1":
        wait_for_left(page, "Picture2", 70)  # inside a pause
    else:
        page.wait_for("return !document.getElementById('Command6').disabled")  # in the wait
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
    """Three thousand clicks nested in each other's pauses: past 1,100 nested pumps, well short
    of where either engine's stack gives out, the clicks are dropped, and the lesson goes on."""
    s = nested(page, c, "Command1", "", clicks=3000)
    c.true(f"clicks past 1,100 nested pumps dropped ({s['form']['deepest']} pumps)",
           s["form"]["deepest"] <= 1100)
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
    page.settle()
    form, line = page.ended()
    c.true("the form or the end line is there", form != (line is not None))
    if form:
        c.true("the page answers", page.state() is not None)
    c.eq("errors", page.errors(), [])


# ---- the walk's numbers: the set-up and the address ----------------------------------------

def type_box(page, name, text):
    """Clicks into a text box, selects its text and types another in its place."""
    x, y, w, h = page.place(name)
    page.click_at(x + w / 2, y + h / 2)
    page.driver.execute_script(f"document.querySelector('#{name} input').select()")
    page.keys(text if text else "\ue003")


def caption(page, name):
    return page.driver.execute_script(
        "var e = document.querySelector('#' + arguments[0] + ' .caption') ||"
        "  document.getElementById(arguments[0]); return e.textContent;", name)


def box_text(page, name):
    return page.driver.execute_script(
        "return document.querySelector('#' + arguments[0] + ' input').value;", name)


def query(page):
    return page.driver.execute_script("return location.search;")


def set_up(page, c, shots):
    """数を変える opens the set-up beside the form's lesson screen, covering none of it; a box
    that does not read gets its message and nothing changes; full-width digits read; new
    numbers show their walk and go into the address."""
    start(page)
    page.click("Command7")
    page.wait_for("return document.getElementById('Form1').offsetWidth > 950")
    panel = page.place("Picture5")
    for name in ["Picture1", "end", "Text4", "Command7", "Line1"]:
        if name != "Line1":
            x, y, w, h = page.place(name)
            c.true(f"{name} left of the set-up", x + w <= panel[0])
    c.eq("boxes", [box_text(page, n) for n in ["Text6", "Text7", "Text8", "Text9"]],
         ["60", "70", "3", "2000"])
    type_box(page, "Text6", "５０")
    type_box(page, "Text9", "abc")
    page.click("Command8")
    c.eq("message", caption(page, "Label15"), "数字だけで入れてください")
    c.eq("no other message", caption(page, "Label12"), "")
    c.eq("address unchanged", query(page), "")
    page.screenshot(shots and f"{shots}/set-up-message-{page.engine.name}.png")
    type_box(page, "Text9", "1000")
    page.click("Command8")
    c.eq("address", query(page), "?a=50&b=70&delay=3&lake=1000")
    c.eq("set-up closed", page.state()["Picture5"]["shown"], False)
    page.click("Check3")
    page.set_speed("0")
    run_to_end(page)
    # x = 7.5: B meets A 525 m out.
    c.eq("distance A", page.state()["Text2"]["text"], " 525m")
    c.eq("distance B", page.state()["Text3"]["text"], " 525m")
    page.screenshot(shots and f"{shots}/variant-hint2-{page.engine.name}.png")
    page.click("Command7")
    page.click("Command9")
    c.eq("textbook's address", query(page), "")
    c.eq("errors", page.errors(), [])


def address(page, c, shots):
    """The address's numbers are the walk's from the start and survive a reload; a value that
    does not read is ignored, with its message in the set-up; the plain address is the
    textbook's walk."""
    page.driver.get(page.url + "?a=50&lake=1000")
    page.wait_for("return typeof Module._catchup_deepest_pump === 'function'")
    start(page)
    page.click("Command7")
    c.eq("from the address", [box_text(page, n) for n in ["Text6", "Text7", "Text8", "Text9"]],
         ["50", "70", "3", "1000"])
    page.click("Command10")
    page.driver.refresh()
    page.wait_for("return typeof Module._catchup_deepest_pump === 'function'")
    start(page)
    page.click("Command7")
    c.eq("after a reload", box_text(page, "Text9"), "1000")
    page.driver.get(page.url + "?a=%3Cb%3Ex%3C/b%3E&lake=1000")
    page.wait_for("return typeof Module._catchup_deepest_pump === 'function'")
    page.click("syoki")  # the lesson screen, with the set-up beside it
    page.wait_for("return document.getElementById('Form1').offsetWidth > 950")
    c.eq("set-up open with the message", page.state()["Picture5"]["shown"], True)
    c.eq("message", caption(page, "Label12"), "数字だけで入れてください")
    c.eq("the bad value as text", box_text(page, "Text6"), "<b>x</b>")
    c.eq("no markup made", page.driver.execute_script(
        "return document.querySelectorAll('#Form1 b').length"), 0)
    c.eq("the good one taken", box_text(page, "Text9"), "1000")
    page.screenshot(shots and f"{shots}/address-message-{page.engine.name}.png")
    page.open()
    start(page)
    page.click("Command7")
    c.eq("plain address", box_text(page, "Text6"), "60")
    c.eq("errors", page.errors(), [])


# ---- the page as pupils meet it ----------------------------------------------------------------

def contrast(a, b):
    """The contrast ratio of two sRGB colours, as accessibility guidelines define it."""
    def lum(c):
        ch = [v / 255 for v in c]
        ch = [v / 12.92 if v <= 0.04045 else ((v + 0.055) / 1.055) ** 2.4 for v in ch]
        return 0.2126 * ch[0] + 0.7152 * ch[1] + 0.0722 * ch[2]
    la, lb = lum(a), lum(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)


def strong_changes(page, before, after, name, margin=5):
    """The pixels round the control (in view pixels) that differ between the two screenshots
    at a contrast of 3:1 or more."""
    x, y, w, h = page.place(name)
    x0, y0, scale = page.to_view(x - margin, y - margin)
    x1, y1 = x0 + (w + 2 * margin) * scale, y0 + (h + 2 * margin) * scale
    count = 0
    for py in range(max(0, int(y0)), min(before.height, int(y1) + 1)):
        for px in range(max(0, int(x0)), min(before.width, int(x1) + 1)):
            a, b = before.getpixel((px, py)), after.getpixel((px, py))
            if a != b and contrast(a, b) >= 3:
                count += 1
    return count


def focused(page):
    """The control that has the focus (a check box's or a text box's field counts as it)."""
    return page.driver.execute_script(
        "var f = document.activeElement; return f && (f.control ? f.control.id : f.id);")


SET_UP = ["Picture5", "Text6", "Text7", "Text8", "Text9", "Command8", "Command10", "Command9"]
TAB_ORDER = ["end", "Command1", "Combo1", "Command2", "syoki", "Command7", *SET_UP, "Check2",
             "Command5", "Command6", "Picture1", "Picture6", "Picture2", "Picture3", "Text2", "Text3",
             "Text4", "Text5", "Check1", "Check3", "Check4", "Picture4", "Text1"]
# The third hint's panel is a stop only while its box is ticked, the set-up's while it is open,
# the lake's mark where the walk reaches the lake.
STOPS_UNTICKED = [n for n in TAB_ORDER if n not in ["Picture4", "Picture6", *SET_UP]]


def blur(page):
    page.driver.execute_script("document.activeElement.blur()")
    page.drawn()


def focus_marks(page, c, shots):
    """Tab round the lesson screen, the read-outs shown and the step buttons enabled: every
    stop in view shows a mark of 3:1 against what it covers, the focus holder (below the
    strip's visible area) round the strip whose keys it holds. Then walker A's figure, which
    lies under B's at the start."""
    start(page)
    page.click("Check2")
    page.click("Check3")
    page.driver.execute_script("['Command5', 'Command6'].forEach(function(n) {"
                               "  document.getElementById(n).disabled = false; });")
    blur(page)
    without = page.screenshot()
    page.driver.execute_script("document.getElementById('end').focus()")
    reached = []
    for _ in range(30):
        name = focused(page)
        if not name or reached and name == "end":
            break  # past the last stop, or round to the first
        reached.append(name)
        page.drawn()
        image = page.screenshot(shots and f"{shots}/focus-{name}-{page.engine.name}.png")
        n = strong_changes(page, without, image, "Picture1" if name == "Text1" else name)
        c.true(f"{name}: {n} pixels of the mark at 3:1", n >= 30)
        page.keys(Keys.TAB)
    c.eq("stops", sorted(reached), sorted(STOPS_UNTICKED))
    c.eq("stops in the document's order", reached, STOPS_UNTICKED)
    page.click("Check3")
    page.click("Check2")
    blur(page)
    without = page.screenshot()
    page.driver.execute_script("document.getElementById('Picture2').focus()")
    page.drawn()
    image = page.screenshot(shots and f"{shots}/focus-Picture2-under-B-{page.engine.name}.png")
    n = strong_changes(page, without, image, "Picture2")
    c.true(f"walker A under B: {n} pixels of the mark at 3:1", n >= 30)
    # The route strip under the third hint's board takes the focus and marks nothing on it.
    page.click("Check4")
    page.driver.execute_script("document.querySelector('#Text1 input').focus()")
    page.drawn()
    without = page.screenshot()
    page.driver.execute_script("document.getElementById('Picture1').focus()")
    page.drawn()
    c.eq("the covered strip has the focus", focused(page), "Picture1")
    image = page.screenshot(shots and f"{shots}/focus-Picture1-under-board-{page.engine.name}.png")
    c.eq("no mark over the board", image.tobytes() == without.tobytes(), True)


def reading_order(page, c, shots):
    """A screen reader meets the controls in the tab order, which is the document's with no
    tab index above 0, and the lesson's title as the page's one main heading; no control lies
    inside an image; the focus holder says what it is and shows no text; the end of a run is
    said once, with the read-outs' values."""
    start(page)
    order = page.driver.execute_script(
        "return Array.prototype.filter.call(document.querySelectorAll('#Form1 [tabindex]'),"
        "  function(e) { return e.tabIndex >= 0; }).map(function(e) {"
        "  return e.control ? e.control.id : e.id; });")
    c.eq("document order", order, TAB_ORDER)
    outline = page.driver.execute_script(
        "function texts(q) { return Array.prototype.map.call(document.querySelectorAll(q),"
        "  function(e) { return e.control ? e.control.id : e.id || e.textContent; }); }"
        "var d = document.querySelector('meta[name=description]');"
        "return {positive: Array.prototype.filter.call(document.querySelectorAll('[tabindex]'),"
        "          function(e) { return e.tabIndex > 0; }).length,"
        "        headings: texts('h1, [role=heading][aria-level=\"1\"]'),"
        "        description: d ? d.content : '',"
        "        application: texts('[role=application]'),"
        "        inImages: texts('[role=img] input, [role=img] button, [role=img] [tabindex]')};")
    c.eq("positive tab indices", outline["positive"], 0)
    c.eq("main headings", outline["headings"], ["Label6"])
    c.eq("the heading's text", page.state()["Label6"]["text"], "１次方程式の利用")
    c.true(f"a description ({outline['description']!r})", len(outline["description"]) > 10)
    c.eq("role=application", outline["application"], [])
    c.eq("controls inside an image", outline["inImages"], [])
    # The third hint's panel reads as a teacher writes it: the question, the unknown, the live
    # line, the table, the equation and its working, 解の吟味, the answer, the check, then the
    # graph's titles.
    panel = page.driver.execute_script(
        "return Array.prototype.map.call(document.querySelectorAll('#Picture4 .caption'),"
        "  function(e) { return e.textContent; });")
    x = "\U0001D465"  # the mathematical italic x
    firsts = ["Ａさんは分速 60 m", "ＢさんはＡさんに", "Ｂさんが出発してから " + x, "Ｂさんはまだ出発していない",
              "速さ(m/分)", "60(" + x + "＋3)", "70" + x, "道のりが等しいから", "60" + x + "＋180",
              "解の吟味", "答え", "確かめ", "Ａさんが歩いた時間"]
    at = [next((i for i, t in enumerate(panel) if t.startswith(f)), -1) for f in firsts]
    c.true(f"panel read in order ({at} of {panel})", -1 not in at and at == sorted(at))
    holder = page.driver.execute_script(
        "var i = document.querySelector('#Text1 input');"
        "return [i.value, i.getAttribute('aria-label')];")
    c.eq("focus holder's text", holder[0], "")
    c.true(f"focus holder's name ({holder[1]!r})", holder[1] not in (None, "", "Text1"))
    page.driver.execute_script(
        "window.saidTexts = []; new MutationObserver(function() {"
        "  var t = document.getElementById('said').textContent; if (t) saidTexts.push(t);"
        "}).observe(document.getElementById('said'), {childList: true, subtree: true,"
        "  characterData: true});")
    page.click("Check3")
    page.click("Check2")
    page.set_speed("1")
    run_to_end(page)
    page.wait_for("return saidTexts.length > 0", timeout=5)
    said = page.driver.execute_script("return saidTexts")
    c.eq("said once", len(said), 1)
    for part in ("Ａさんの距離 1260m", "Ｂさんの距離 1260m", "Ａさんの時間 21.0分"):
        c.true(f"{part!r} said ({said})", part in said[-1])
    live = page.driver.execute_script(
        "var r = document.getElementById('said');"
        "return [r.getAttribute('aria-live'), r.getAttribute('role')];")
    c.eq("live region", live, ["polite", "status"])


def focus_of(page, steps):
    for step in steps:
        step(page)
    page.drawn()
    return focused(page)


def hit(name):
    """A tap on the control's hit area, which toggles it without moving the focus."""
    return lambda page: (page.drawn(), page.driver.execute_script(
        "document.querySelector('#hits [data-for=' + arguments[0] + ']').click()", name),
        page.settle())


def focus_on(name):
    return lambda page: (page.driver.execute_script(
        "var e = document.getElementById(arguments[0]); (e.control ? e : e.querySelector("
        "'input') || e).focus()", name), page.settle())


# A focused control that is disabled or hidden, itself or by its box: the focus moves on as
# Tab would, the toolkit's rule, to the first stop after it that takes it.
FOCUS_PASSES_ROWS = [
    ("← key at step 0", [lambda p: p.click("Command2"), lambda p: p.keys(Keys.ARROW_LEFT)],
     "Picture1"),
    ("← clicked at step 0", [lambda p: p.click("Command2"), lambda p: p.click("Command5")],
     "Picture1"),
    ("the time box unticked from its read-out",
     [hit("Check2"), focus_on("Text4"), hit("Check2")], "Check1"),
    ("the third hint's panel unticked from it",
     [hit("Check4"), focus_on("Picture4"), hit("Check4")], "Text1"),
    ("初期画面 in a manual run", [lambda p: p.click("Command2"), hit("syoki")], "Picture1"),
]


def focus_passes_on(page, c, shots):
    for name, steps, want in FOCUS_PASSES_ROWS:
        page.open()
        start(page)
        c.eq(name, focus_of(page, steps), want)


def speed_list_by_touch(page, c, shots):
    """A finger opens the speed list and chooses from it without the focus going to the text
    field, which would raise an on-screen keyboard; a mouse gives the field the focus, as on
    the desktop."""
    start(page)
    for pointer, field_focused in (("touch", False), ("mouse", True)):
        page.driver.execute_script("document.activeElement.blur()")
        x, y, w, h = page.place("Combo1")
        page.click_at(x + w - 7, y + h / 2, pointer=pointer)  # the ▼
        page.settle()
        seen = page.driver.execute_script("return CatchupPage.pointer")
        if pointer == "touch" and seen != "touch":
            # WebKitGTK's driver taps with what the page sees as a mouse
            print("     the engine reported the tap as a mouse: the touch half not played")
            page.keys(Keys.ESCAPE)
            continue
        opened = page.driver.execute_script("return !document.querySelector('#Form1 .list').hidden")
        c.true(f"{pointer}: the list opens", opened)
        c.eq(f"{pointer}: focus on the field after opening", focused(page) == "Combo1",
             field_focused)
        row = page.driver.execute_script(
            "var r = document.getElementById('Combo1-3').getBoundingClientRect();"
            "var f = document.getElementById('Form1'), b = f.getBoundingClientRect();"
            "var k = b.width / f.offsetWidth;"
            "return [(r.left + r.width / 2 - b.left) / k, (r.top + r.height / 2 - b.top) / k];")
        page.click_at(row[0], row[1], pointer=pointer)
        page.settle()
        c.eq(f"{pointer}: chosen", page.state()["Combo1"]["text"], "40")
        c.eq(f"{pointer}: focus on the field after choosing", focused(page) == "Combo1",
             field_focused)
        page.set_speed("20")


def panel(page):
    """What the third hint's panel shows: each item's caption, place, ends and whether it shows."""
    return page.driver.execute_script(
        "return Array.prototype.map.call(document.querySelectorAll('#Picture4 *[id]'),"
        "  function(e) { var r = e.getBoundingClientRect(); return [e.id, e.textContent,"
        "    e.style.cssText, !!(e.offsetWidth || e.offsetHeight), JSON.stringify(e.dataset),"
        "    Math.round(r.width)]; });")


def hint3_ticked_later(page, c, shots):
    """The third hint's panel ticked after a run, or in its pause, shows what it shows when it
    was ticked all along (the page is told of it only while it shows)."""
    start(page)
    page.click("Check4")
    page.set_speed("0")
    run_to_end(page)
    along = panel(page)
    page.open()
    start(page)
    page.set_speed("0")
    run_to_end(page)
    page.click("Check4")
    page.drawn()
    c.eq("ticked after the run", panel(page), along)
    page.open()
    start(page)
    page.click("Check4")
    page.set_speed("20")
    page.click("Command1")
    wait_for_left(page, "Picture2", 300)
    page.click("Check4")  # unticked in the run's pause, and ticked again after it
    page.set_speed("0")
    wait_for_end(page)
    page.click("Check4")
    page.drawn()
    c.eq("unticked in the run", panel(page), along)


# Clicks the start button and ticks the third hint the moment the form is in the page, before
# the page has drawn it: the clicks are queued while the hidden panels are still to be made.
EARLY_CLICKS_JS = """
new MutationObserver(function(changes, observer) {
  if (!document.getElementById('Form1')) return;
  observer.disconnect();
  window.catchupEarly = document.querySelectorAll('#Picture4 [id]').length;
  document.getElementById('syoki').click();
  document.querySelector('#Check4 input').click();
}).observe(document, {childList: true, subtree: true});
"""


def early_clicks(page, c, shots):
    """Clicks that come before the title screen is first drawn wait for the hidden panels to be
    made, and then open the lesson screen with the third hint's panel whole, as the same clicks
    do later (Chromium only: the clicks are made by a script that runs as the page opens)."""
    if page.engine.name != "chromium":
        print("     early_clicks played in Chromium only")
        return
    start(page)
    page.click("Check4")
    page.drawn()
    later = panel(page)
    script = page.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                         {"source": EARLY_CLICKS_JS})
    try:
        page.open()
        page.wait_for("return document.getElementById('Form1').offsetWidth === 950")
        page.drawn()
    finally:
        page.driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument", script)
    c.eq("the panel's elements when the clicks came",
         page.driver.execute_script("return window.catchupEarly"), 0)
    s = page.state()
    c.eq("start caption", s["syoki"]["text"], "初期画面")
    c.shown(s, ["Picture4"])
    c.eq("the third hint's panel", panel(page), later)
    c.eq("errors", page.errors(), [])


def without_a_base64_decoder(page, c, shots):
    """A browser without its own base64 decoder (an older one) starts the single file by the
    runtime's: the same title screen, and the lesson runs (Chromium only: the decoder is
    taken away by a script that runs as the page opens)."""
    if page.engine.name != "chromium":
        print("     without_a_base64_decoder played in Chromium only")
        return
    script = page.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                         {"source": "delete Uint8Array.fromBase64;"})
    try:
        page.open()
        c.eq("no decoder", page.driver.execute_script("return typeof Uint8Array.fromBase64"),
             "undefined")
        s = page.state()
        c.eq("start caption", s["syoki"]["text"], "スタート")
        c.shown(s, ["Label6", "Label3", "syoki", "end", "Combo1"])
        start(page)
        page.set_speed("0")
        run_to_end(page)
        s = page.state()
        c.place(s, "Picture2", 850, 181)  # where a plain run leaves the figures
        c.place(s, "Picture3", 886, 181)
    finally:
        page.driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument", script)
    c.eq("errors", page.errors(), [])


AXE_SOURCE = None  # axe.min.js, read from --axe


def axe_findings(page):
    """axe's serious and critical findings on the page as it stands: rule, target, summary."""
    page.driver.execute_script(AXE_SOURCE)
    return page.driver.execute_async_script(
        "var done = arguments[0];"
        "axe.run(document).then(function(r) { done([].concat.apply([], r.violations.filter("
        "  function(v) { return v.impact === 'serious' || v.impact === 'critical'; }).map("
        "  function(v) { return v.nodes.map(function(n) {"
        "    return v.id + ' ' + n.target.join(' ') + ': ' + n.failureSummary; }); }))); },"
        "  function(e) { done(['axe failed: ' + e]); });")


def open_list(page):
    x, y, w, h = page.place("Combo1")
    page.click_at(x + w - 7, y + h / 2)
    page.settle()


# The states a reader meets, each reached from the one before it.
AXE_STATES = [
    ("title", lambda page: None),
    ("lesson", start),
    ("after a run", lambda page: (page.click("Check2"), page.set_speed("0"), run_to_end(page))),
    ("ヒント３", lambda page: page.click("Check4")),
    ("open list", open_list),
]


def accessibility_audit(page, c, shots):
    """axe finds nothing serious or critical in any state a reader meets."""
    for name, step in AXE_STATES:
        step(page)
        page.drawn()
        c.eq(f"{name}: axe", axe_findings(page), [])


# Keys in the speed box, its text first: the value shown after them and whether the list is open.
SPEED_LIST_ROWS = [
    ("down and enter", "20", ["F4", "Down", "Enter"], "40", False),
    ("up twice", "20", ["F4", "Up", "Up", "Enter"], "01", False),
    ("down past the last", "20", ["AltDown"] + ["Down"] * 8 + ["Enter"], "160", False),
    ("escape keeps the text", "20", ["F4", "Down", "Escape"], "20", False),
    ("still open while moving", "20", ["F4", "Down"], "20", True),
    ("no entry chosen", "33", ["F4", "Enter"], "33", False),
    ("down from none", "33", ["F4", "Down", "Enter"], "01", False),
    ("up from none", "33", ["F4", "Up", "Enter"], "01", False),
    ("up at the first", "01", ["F4", "Up", "Enter"], "01", False),
]
KEYS = {"F4": Keys.F4, "Down": Keys.ARROW_DOWN, "Up": Keys.ARROW_UP, "Enter": Keys.ENTER,
        "Escape": Keys.ESCAPE}


def speed_list_by_keyboard(page, c, shots):
    start(page)
    for name, text, keys, want, still_open in SPEED_LIST_ROWS:
        page.set_speed(text)
        for k in keys:
            if k == "AltDown":
                ActionChains(page.driver).key_down(Keys.ALT).send_keys(Keys.ARROW_DOWN) \
                    .key_up(Keys.ALT).perform()
                page.settle()
            else:
                page.keys(KEYS[k])
        got = page.driver.execute_script(
            "var i = document.querySelector('#Combo1 input');"
            "return [i.value, !document.querySelector('#Form1 .list').hidden]")
        c.eq(name, got, [want, still_open])
        page.keys(Keys.ESCAPE)
    # The choice is the program's: a run at "01" from the list plays the walk.
    page.set_speed("20")
    page.keys(Keys.F4, Keys.ARROW_UP, Keys.ARROW_UP, Keys.ENTER)
    run_to_end(page)
    c.place(page.state(), "Picture2", 850, 181)


PASTE = 3_000_000


def paste_three_million(page, c, shots):
    """Three million characters pasted with Ctrl+V into a read-out and into the speed box:
    each box keeps the first 32,767 as the desktop's do, and the lesson goes on."""
    start(page)
    page.click("Check2")  # the time read-outs, editable
    page.driver.execute_script(
        "var t = document.createElement('textarea'); t.id = 'clip';"
        "t.value = '0'.repeat(arguments[0]); document.body.appendChild(t); t.focus(); t.select();",
        PASTE)
    ActionChains(page.driver).key_down(Keys.CONTROL).send_keys("c").key_up(Keys.CONTROL).perform()
    page.driver.execute_script("document.getElementById('clip').remove()")
    for name in ("Text4", "Combo1"):
        x, y, w, h = page.place(name)
        page.click_at(x + w / 2, y + h / 2)
        page.driver.execute_script(
            "document.querySelector('#' + arguments[0] + ' input').select()", name)
        ActionChains(page.driver).key_down(Keys.CONTROL).send_keys("v") \
            .key_up(Keys.CONTROL).perform()
        page.settle()
        length = page.driver.execute_script(
            "return document.querySelector('#' + arguments[0] + ' input').value.length", name)
        c.eq(f"{name} after the paste", length, 32767)
    # An edit past the bound, as a script of the page could make one: it reaches the program
    # whole, through the heap.
    page.driver.execute_script(
        "var i = document.querySelector('#Text5 input'); i.value = '1'.repeat(arguments[0]);"
        "i.dispatchEvent(new Event('input'));", PASTE)
    page.settle()
    run_to_end(page)  # the speed box reads 0
    s = page.state()
    c.place(s, "Picture2", 850, 181)
    c.eq("time read-out after the run", s["Text4"]["text"], " 29.0分")
    page.click("Check2")
    c.shown(page.state(), TIME, False)
    page.click("end")
    page.wait_for("return !!document.getElementById('ended')", timeout=5)
    c.eq("errors", page.errors(), [])


def tap_on_readout(page, c, shots):
    """A tap on a read-out takes the focus without an on-screen keyboard, and neither scrolls
    nor zooms the view; typing from a keyboard still edits it. Chromium shows the page as a
    tablet does (a mobile view of an iPad's size, with touch)."""
    tablet = page.engine.name == "chromium"
    if tablet:
        page.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": 1024, "height": 768, "deviceScaleFactor": 1, "mobile": True})
        page.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {
            "enabled": True, "maxTouchPoints": 5})
    try:
        page.open()
        tap_readouts(page, c)
    finally:
        if tablet:
            page.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": False})
            page.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})


def tap_readouts(page, c):
    start(page)
    page.click("Check2")
    view = ("return [scrollX, scrollY, document.scrollingElement.scrollTop,"
            " document.getElementById('view').scrollTop,"
            " window.visualViewport ? visualViewport.scale : 1,"
            " JSON.stringify(document.getElementById('Form1').getBoundingClientRect())]")
    before = page.driver.execute_script(view)
    for name in ("Text4", "Text5"):
        x, y, w, h = page.place(name)
        page.click_at(x + w / 2, y + h / 2, pointer="touch")
        page.settle()
        c.eq(f"{name} focused", focused(page), name)
        c.eq(f"{name} keyboard", page.driver.execute_script(
            "return document.activeElement.getAttribute('inputmode')"), "none")
        c.eq(f"{name} view after the tap", page.driver.execute_script(view), before)
    page.keys(Keys.END, "7")
    c.true("typed into", page.state()["Text5"]["text"].endswith("7"))


HIT_AREAS = ["syoki", "end", "Command7", "Command1", "Command2", "Command5", "Command6", "Check1", "Check2",
             "Check3", "Check4", "Combo1"]


def overlap(a, b):
    return a[0] < b[2] - 0.5 and b[0] < a[2] - 0.5 and a[1] < b[3] - 0.5 and b[1] < a[3] - 0.5


def tap_in_view(page, x, y):
    builder = ActionBuilder(page.driver, mouse=PointerInput(interaction.POINTER_TOUCH, "touch"))
    builder.pointer_action.move_to_location(int(x), int(y))
    builder.pointer_action.pointer_down()
    builder.pointer_action.pointer_up()
    builder.perform()
    page.settle()


def below(name, hits, shown):
    """A point of the control's hit area below the control, in view pixels."""
    area = next(h[1:] for h in hits if h[0] == name)
    box = shown[name]
    return (box[0] + box[2]) / 2, (box[3] + area[3]) / 2


def hit_areas(page, c, shots):
    """On iPads held both ways, every control that acts on a tap has a hit area of 44 x 44 CSS
    pixels or more that covers no other control nor another's area; a tap in it but beside the
    control acts; the speed list opened by touch has rows 44 pixels high."""
    areas = ("return Array.prototype.map.call(document.querySelectorAll('#hits .hit'),"
             "  function(h) { var r = h.getBoundingClientRect();"
             "  return [h.dataset.for, r.left, r.top, r.right, r.bottom]; })")
    boxes = ("var out = {}; ['button', 'check', 'text', 'combo', 'picture'].forEach(function(k) {"
             "  document.querySelectorAll('#Form1 > .' + k).forEach(function(e) {"
             "    if (e.hidden) return; var r = e.getBoundingClientRect();"
             "    out[e.id] = [r.left, r.top, r.right, r.bottom]; }); }); return out;")
    try:
        for width, height in ((1024, 768), (768, 1024)):
            where = f"{width}x{height}"
            page.engine.resize_view(width, height)
            page.open()
            start(page)
            page.click("Check2")
            page.click("Check3")
            page.drawn()
            hits = page.driver.execute_script(areas)
            shown = page.driver.execute_script(boxes)
            c.eq(f"{where} areas", sorted(h[0] for h in hits), sorted(HIT_AREAS))
            for name, *r in hits:
                c.true(f"{where} {name}: {r[2] - r[0]:.1f} x {r[3] - r[1]:.1f}",
                       r[2] - r[0] >= 43.9 and r[3] - r[1] >= 43.9)
                for other, box in shown.items():
                    if other != name and overlap(r, box):
                        c.failures.append(f"{where} {name}'s area covers {other}")
                for other, *q in hits:
                    if other != name and overlap(r, q):
                        c.failures.append(f"{where} {name}'s area covers {other}'s")
            if height > width and shots:
                page.driver.execute_script("document.documentElement.classList.add('show-hits')")
                page.screenshot(f"{shots}/hits-portrait-{page.engine.name}.png")
                page.driver.execute_script(
                    "document.documentElement.classList.remove('show-hits')")
            # A tap below the second hint box, in its area: the box is ticked off.
            tap_in_view(page, *below("Check3", hits, shown))
            c.eq(f"{where} tap beside the second hint box", page.state()["Check3"]["value"], 0)
            # The speed list by touch, from a tap below the box.
            tap_in_view(page, *below("Combo1", hits, shown))
            rows = page.driver.execute_script(
                "var l = document.querySelector('#Form1 .list'); if (l.hidden) return null;"
                "return Array.prototype.map.call(l.children, function(e) {"
                "  return e.getBoundingClientRect().height; })")
            if page.driver.execute_script("return CatchupPage.pointer") == "touch":
                c.true(f"{where} list by touch: rows {rows}",
                       rows is not None and len(rows) == 6 and min(rows) >= 43.9)
            else:  # WebKitGTK's driver taps with what the page sees as a mouse
                print(f"     {where}: the engine reported the tap as a mouse; rows {rows}")
                c.true(f"{where} list opened by the tap", rows is not None)
            if rows:
                tap_in_view(page, *page.driver.execute_script(
                    "var r = document.querySelector('#Form1 .list').children[5]"
                    ".getBoundingClientRect(); return [r.left + r.width / 2, r.top + r.height / 2];"))
                c.eq(f"{where} picked by touch", page.state()["Combo1"]["text"], "160")
    finally:
        page.engine.resize_view(950, 519)


def box_pixels(page, image, name):
    """The pixels inside a check box's square."""
    r = page.driver.execute_script(
        "var r = document.querySelector('#' + arguments[0] + ' input').getBoundingClientRect();"
        "return [r.left, r.top, r.width, r.height]", name)
    return [image.getpixel((int(r[0] + i), int(r[1] + j)))
            for j in range(1, int(r[3]) - 1) for i in range(1, int(r[2]) - 1)]


def contrast_theme(page, c, shots):
    """A hint-2 run under a contrast theme (forced colours, emulated in Chromium): the bars,
    markers, tracks, band and coloured labels keep their colours, the ticks show, and the
    controls take the theme's colours."""
    if page.engine.name != "chromium":
        return  # WebKitGTK cannot be asked to force colours
    page.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {
        "features": [{"name": "forced-colors", "value": "active"}]})
    try:
        page.open()
        c.true("forced colours on", page.driver.execute_script(
            "return matchMedia('(forced-colors: active)').matches"))
        start(page)
        page.click("Check2")
        page.click("Check3")
        page.set_speed("0")
        run_to_end(page)
        image = page.screenshot(shots and f"{shots}/forced-hint2-{page.engine.name}.png")
        for x, y, want in ((300, 298, RED), (300, 382, RED), (99, 270, BLUE), (664, 270, BLUE),
                           (800, 296, OLIVE), (400, 500, GREEN), (20, 257, GREEN),
                           (561, 17, (0, 255, 255)), (561, 57, (255, 255, 0))):
            c.colour(page, image, x, y, want)
        ticked = box_pixels(page, image, "Check3")
        plain = box_pixels(page, image, "Check1")
        differ = sum(1 for a, b in zip(ticked, plain) if contrast(a, b) >= 3)
        c.true(f"the tick shows ({differ} pixels)", differ >= 10)
        face = page.driver.execute_script(
            "return getComputedStyle(document.getElementById('Command1')).backgroundColor")
        c.true(f"the run button in the theme's colours ({face})", face != "rgb(128, 255, 128)")
    finally:
        page.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"features": []})


# Where each text of the lesson screen is drawn, in form pixels from the form's corner: the
# captions of labels, buttons and check boxes, and the fields of the text boxes with the size
# of their text.
TEXT_PLACES_JS = """
var form = document.getElementById('Form1'), f = form.getBoundingClientRect();
var scale = f.width / form.offsetWidth, out = {};
function put(name, r) {
  out[name] = [(r.left - f.left) / scale, (r.top - f.top) / scale,
               (r.right - f.left) / scale, (r.bottom - f.top) / scale];
}
form.querySelectorAll('.label, .button, .check').forEach(function(el) {
  if (el.hidden) return;
  var text = el.querySelector('.caption, span') || el, range = document.createRange();
  range.selectNodeContents(text);
  put(el.id, range.getBoundingClientRect());
});
form.querySelectorAll('.text, .combo').forEach(function(el) {
  if (el.hidden || !el.getClientRects().length) return;  // hidden, or in a hidden box
  var input = el.querySelector('input'), r = input.getBoundingClientRect();
  put(el.id, r);
  // The size its text is drawn at, in form pixels.
  out[el.id + ' text size'] = [parseFloat(getComputedStyle(input).fontSize) *
                               r.height / input.offsetHeight / scale];
});
return out;
"""


def minimum_font_size(page, c, shots):
    """With the browser's minimum font size at 24 px the form's text keeps its designed sizes
    and places: each text is drawn where it is without the minimum (within a pixel)."""
    if page.engine.name != "chromium":
        return  # the minimum is a Chromium setting here
    def places(p):
        start(p)
        p.click("Check2")
        p.click("Check3")
        p.set_speed("0")
        run_to_end(p)
        return p.driver.execute_script(TEXT_PLACES_JS)
    want = places(page)
    other = Engine("chromium", prefs={"webkit.webprefs.minimum_font_size": 24})
    try:
        larger = Page(other, page.url)
        larger.open()
        c.eq("minimum in force", larger.driver.execute_script(
            "var p = document.createElement('span'); p.style.fontSize = '10px';"
            "document.body.appendChild(p); return getComputedStyle(p).fontSize"), "24px")
        got = places(larger)
        larger.screenshot(shots and f"{shots}/minimum-font-{page.engine.name}.png")
        c.eq("texts", sorted(got), sorted(want))
        for name in want:
            if name in got:
                off = max(abs(a - b) for a, b in zip(got[name], want[name]))
                c.true(f"{name}: {off:.1f} px from where it is without the minimum", off <= 1.0)
        c.eq("errors", larger.errors(), [])
    finally:
        other.close()


CASES = [title_screen, space_on_title_quits, reset, plain_run, hint2_run, speed_change_in_run,
         reset_and_second_run_in_run, manual_run, manual_run_past_the_end, arrows_in_speed_box,
         options_table, time_box_in_run, quit_in_pause, quit_in_wait, nested_automatic,
         nested_manual, nested_past_the_stack, full_width_speed, tap_starts, scales_to_the_view, bad_input,
         focus_marks, reading_order, focus_passes_on, speed_list_by_touch, hint3_ticked_later,
         speed_list_by_keyboard, paste_three_million, tap_on_readout, hit_areas, contrast_theme,
         minimum_font_size, set_up, address, early_clicks, without_a_base64_decoder]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--engine", required=True, choices=["chromium", "webkit"])
    parser.add_argument("--page", required=True)
    parser.add_argument("--shots")
    parser.add_argument("--axe", help="axe.min.js (axe-core) for the accessibility audit")
    parser.add_argument("cases", nargs="*")
    args = parser.parse_args()
    url = Path(args.page).resolve().as_uri()
    global AXE_SOURCE
    cases = CASES
    if args.axe:
        AXE_SOURCE = Path(args.axe).read_text(encoding="utf-8")
        cases = CASES + [accessibility_audit]
    else:
        print("accessibility_audit not run: no --axe")
    cases = [k for k in cases if not args.cases or k.__name__ in args.cases]
    engine = Engine(args.engine)
    try:
        page = Page(engine, url)

        def play(case, c):
            page.open()
            case(page, c, args.shots)

        passed, failed = run_table(cases, play)
    finally:
        engine.close()
    print(f"{args.engine}: {passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
