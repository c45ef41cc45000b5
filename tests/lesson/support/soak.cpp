// SPDX-License-Identifier: MIT
#include "soak.h"

#include <algorithm>
#include <cstdio>

#include "lesson/speedvalue.h"
#include "screen/toolkit.h"

namespace soak {

enum class Driver::Ev {
    Run1,
    Run2,
    Reset,
    Hint1,
    Hint2,
    Time,
    Back,
    Forward,
    Anywhere,
    Left,
    Right,
    Space,
    Tab,
    BackTab,
    Speed
};

Driver::Driver(Lesson& lesson, Options options)
    : lesson_(lesson), f_(lesson.form()), options_(options), rng_(options.seed) {
    auto hook = [this](screen::Control& c, Hook<>::Around around) {
        hooks_.push_back(std::make_unique<Hook<>>(c.onClick, std::move(around)));
    };
    hook(f_.Command1, [this](const auto& run) { runHandler('A', run); });
    hook(f_.Command2, [this](const auto& run) { runHandler('M', run); });
    hook(f_.Check1, [this](const auto& click) { hintHandler(f_.Check1, click); });
    hook(f_.Check3, [this](const auto& click) { hintHandler(f_.Check3, click); });
    hook(f_.syoki, [this](const auto& click) {
        started_ = true;
        click();
    });
}

bool Driver::play() {
    check("before the first event");
    Lesson::later(0, [this] { tick(); });
    try {
        while (!finished_) screen::DoEventsOrWait(-1);
    } catch (const std::exception& e) {
        fail(e.what());
    }
    return failure_.empty();
}

void Driver::runHandler(char kind, const std::function<void()>& run) {
    if (runs_.empty())
        depthMark_ = 0;
    runs_.push_back(kind);
    depthMark_ = std::max<int>(depthMark_, static_cast<int>(runs_.size()));
    figures_.deepest = std::max<int>(figures_.deepest, static_cast<int>(runs_.size()));
    ++(kind == 'A' ? figures_.autoRuns : figures_.manualRuns);
    // Only the run buttons' handlers disable and enable these, at their start and end.
    if (kind == 'A')
        manualButtonEnabled_ = false;
    hintsEnabled_ = false;
    run();
    runs_.pop_back();
    // An automatic run's handler unlocks them only when it was the last automatic run.
    if (kind == 'A' && std::count(runs_.begin(), runs_.end(), 'A') > 0)
        return;
    if (kind == 'A')
        manualButtonEnabled_ = true;
    hintsEnabled_ = true;
}

void Driver::hintHandler(const screen::CheckBox& box, const std::function<void()>& handler) {
    ++hintDepth_;
    if (hintDepth_ > 2)
        fail("a hint box's Click ran more than one level inside the other's");
    if (hintDepth_ == 2) {
        ++figures_.nestedHints;
        if (box.value() != 0)
            fail("the hint box cleared by the other one's handler is ticked");
    }
    handler();
    --hintDepth_;
}

int Driver::uniform(int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(rng_);
}

void Driver::tick() {
    check("before the event");
    const bool windingDown = figures_.events >= options_.events || !failure_.empty();
    if (windingDown && runs_.empty()) {
        finished_ = true;
        return;
    }
    // The next event is queued first: it arrives inside whatever run this one starts.
    Lesson::later(uniform(0, 1), [this] { tick(); });
    if (windingDown) {
        endRuns();
    } else {
        ++figures_.events;
        playOne();
    }
    check("after the event");
}

void Driver::endRuns() {
    if (++figures_.windDown > options_.windDownLimit) {
        if (figures_.windDown == options_.windDownLimit + 1)
            fail("the runs in progress did not end");
        return;
    }
    if (SpeedValue(f_.Combo1.text()) > 0)
        lesson_.setSpeed("0");
    if (!runs_.empty() && runs_.back() == 'M') {
        const bool right = f_.Elapsed > 145;
        key(right ? keys::kRight : keys::kLeft, 0, "end runs");
    }
}

Driver::Ev Driver::chooseEvent() {
    // Every kind of event with its weights, by what waits innermost: nothing, an automatic
    // run's pause, a manual run's wait.
    struct EventKind {
        Ev ev;
        double idle, inAuto, inManual;
    };
    static const EventKind kinds[] = {
        {Ev::Run1, 6, 0.3, 0.5}, {Ev::Run2, 6, 1, 0.5},  {Ev::Reset, 4, 2, 2},
        {Ev::Hint1, 5, 2, 2},    {Ev::Hint2, 5, 2, 2},   {Ev::Time, 4, 4, 3},
        {Ev::Back, 2, 2, 8},     {Ev::Forward, 2, 2, 8}, {Ev::Anywhere, 10, 8, 6},
        {Ev::Left, 4, 5, 14},    {Ev::Right, 4, 5, 14},  {Ev::Space, 5, 4, 4},
        {Ev::Tab, 8, 6, 4},      {Ev::BackTab, 2, 2, 1}, {Ev::Speed, 9, 13, 6},
    };
    auto weights = [](double EventKind::*of) {
        std::vector<double> w;
        for (const EventKind& k : kinds) w.push_back(k.*of);
        return std::discrete_distribution<int>(w.begin(), w.end());
    };
    static auto idle = weights(&EventKind::idle), inAuto = weights(&EventKind::inAuto),
                inManual = weights(&EventKind::inManual);
    auto& d = runs_.empty() ? idle : runs_.back() == 'A' ? inAuto : inManual;
    return kinds[d(rng_)].ev;
}

bool Driver::startsRunOrQuits(const screen::Control* c) const {
    return c == &f_.Command1 || c == &f_.Command2 || c == &f_.end;
}

void Driver::clickOn(screen::Control& c) {
    if (&c == &f_.end || (startsRunOrQuits(&c) && int(runs_.size()) >= options_.maxDepth))
        return key(keys::kTab, 0, "tab (in place of a click on " + c.name() + ")");
    note("click " + c.name());
    lesson_.click(c);
}

void Driver::key(std::int16_t code, std::int16_t shift, const std::string& what) {
    note(what);
    lesson_.key(code, shift);
}

void Driver::playOne() {
    const std::vector<screen::Control*> all = {
        &f_.syoki,  &f_.Command1, &f_.Command2, &f_.Command5, &f_.Command6, &f_.Check1,
        &f_.Check3, &f_.Check2,   &f_.Text2,    &f_.Text3,    &f_.Text4,    &f_.Text5,
        &f_.Text1,  &f_.Combo1,   &f_.Picture1, &f_.Picture2, &f_.Picture3, &f_.Label6,
        &f_.Label3, &f_.Label1,   &f_.Label2,   &f_.Label11,  &f_.Label4,   &f_.Label5,
        &f_.Line1,  &f_.Line2,    &f_.Line3,    &f_.Line4,    &f_.Line5,    &f_.Line6,
        &f_.Line7};
    const Ev ev = chooseEvent();
    switch (ev) {
        case Ev::Run1:
            return clickOn(f_.Command1);
        case Ev::Run2:
            return clickOn(f_.Command2);
        case Ev::Reset:
            return clickOn(f_.syoki);
        case Ev::Hint1:
            return clickOn(f_.Check1);
        case Ev::Hint2:
            return clickOn(f_.Check3);
        case Ev::Time:
            return clickOn(f_.Check2);
        case Ev::Back:
            return clickOn(f_.Command5);
        case Ev::Forward:
            return clickOn(f_.Command6);
        case Ev::Anywhere:
            return clickOn(*all[static_cast<std::size_t>(uniform(0, int(all.size()) - 1))]);
        case Ev::Left:
        case Ev::Right: {
            const bool left = ev == Ev::Left;
            const std::int16_t shift = uniform(0, 3) == 0 ? keys::kShiftBit : 0;
            return key(left ? keys::kLeft : keys::kRight, shift,
                       std::string(left ? "left" : "right") + (shift ? " with shift" : ""));
        }
        case Ev::Space: {
            const screen::Control* focus = lesson_.window().focus();
            if (startsRunOrQuits(focus) &&
                (focus == &f_.end || int(runs_.size()) >= options_.maxDepth))
                return key(keys::kTab, 0, "tab (in place of a space)");
            return key(keys::kSpace, 0, "space on " + (focus ? focus->name() : "-"));
        }
        case Ev::Tab:
            return key(keys::kTab, 0, "tab");
        case Ev::BackTab:
            return key(keys::kTab, keys::kShiftBit, "shift tab");
        case Ev::Speed: {
            const std::string text = speedText(rng_);
            const std::int32_t ms = SpeedValue(text);
            if (ms > 5)
                return fail("the speed text \"" + text.substr(0, 40) + "\" reads as " +
                            std::to_string(ms) + " ms");
            note("speed \"" + text.substr(0, 24) + "\" (" + std::to_string(text.size()) +
                 " bytes)");
            return lesson_.setSpeed(text);
        }
    }
}

void Driver::note(std::string what) {
    char where[96];
    std::snprintf(where, sizeof where, "#%ld [runs %s, Elapsed %d, speed %d] ", figures_.events,
                  runs_.empty() ? "-" : runs_.c_str(), int(f_.Elapsed),
                  int(SpeedValue(f_.Combo1.text())));
    recent_.push_back(where + what);
    if (recent_.size() > 400)
        recent_.pop_front();
}

void Driver::fail(const std::string& what) {
    if (!failure_.empty())
        return;
    const screen::Control* focus = lesson_.window().focus();
    failure_ = "seed " + std::to_string(options_.seed) + ", event " +
               std::to_string(figures_.events) + ": " + what + "\nfocus on " +
               (focus ? focus->name() : "nothing") + ", speed box reads " +
               std::to_string(SpeedValue(f_.Combo1.text())) + "\nlast events:\n";
    for (const auto& e : recent_) failure_ += "  " + e + "\n";
}

std::string speedText(std::mt19937& rng) {
    auto pick = [&](const std::vector<std::string>& from) {
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(rng)];
    };
    auto chance = [&](int percent) {
        return std::uniform_int_distribution<int>(0, 99)(rng) < percent;
    };
    static const std::vector<std::string> numbers = {"0",
                                                     "1",
                                                     "2",
                                                     "3",
                                                     "4",
                                                     "5",
                                                     "01",
                                                     "005",
                                                     "2.5",
                                                     "3.5",
                                                     "4.49",
                                                     "0.5",
                                                     ".5",
                                                     "5.",
                                                     "+3",
                                                     "-4",
                                                     "-0",
                                                     "5e0",
                                                     "0.5e1",
                                                     "50e-1",
                                                     "5E-0",
                                                     "1e-9",
                                                     "0e99",
                                                     "+.4e1",
                                                     "-3000000000",
                                                     "-99999999999999999999999",
                                                     "1e-400",
                                                     "４",
                                                     "０３",
                                                     "＋２",
                                                     "－１",
                                                     "４．５",
                                                     "２ｅ０",
                                                     "\u22123",
                                                     std::string(300, '0') + "2",
                                                     "1" + std::string(300, '0') + "e-300"};
    static const std::vector<std::string> noNumbers = {"",   "abc",  "ms",  "e5",   ".", "+",
                                                       "-",  "+-3",  "--5", ".e1",  "e", "E",
                                                       "分", "１次", "ｘ",  "Ｅ１", "ｅ"};
    static const std::vector<std::string> blanks = {" ", "\t", "\n", "\u3000", "  "};
    // Characters that end a number wherever they come, and what may follow them.
    static const std::vector<std::string> enders = {
        "ms", "ｍｓ", ",", ",000", "x",
        "/",  "分",   "#", "!",    "a",
        "%",  "'",    "(", "\xff", std::string(1, '\0')};
    static const std::vector<std::string> junk = {"1",   "9",  "e",  "E",  ".", "+",  "-",
                                                  "0x1", "ab", "５", "ｅ", " ", "\t", "§"};
    std::string text = chance(80) ? pick(numbers) : pick(noNumbers);
    if (chance(40)) {
        text += pick(enders);
        const int more = chance(5) ? 5000 : std::uniform_int_distribution<int>(0, 6)(rng);
        for (int i = 0; i < more; ++i) text += pick(junk);
    }
    // Blanks go in between whole characters, never inside one.
    for (int n = std::uniform_int_distribution<int>(0, chance(5) ? 2000 : 3)(rng); n > 0; --n) {
        std::size_t at = std::uniform_int_distribution<std::size_t>(0, text.size())(rng);
        while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
        text.insert(at, pick(blanks));
    }
    return text;
}

}  // namespace soak
