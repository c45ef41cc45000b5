// SPDX-License-Identifier: MIT
#include "soak_stream.h"

#include <algorithm>
#include <cstdio>

#include "lesson/speedvalue.h"

namespace soak {

namespace {

// Drives the form with random events and keeps a model of its runs for the checks to compare with.
// play() arms the first tick(); each tick() checks, arms its successor, plays one event and checks
// again, so ticks nest while a run waits inside a click. The click hooks set by the constructor go
// through runHandler() and hintHandler(), which maintain the stack in runs_ and the enabled flags
// around the form's own handlers. That stack picks the weights of the next event, limits new runs
// and decides when the stream may finish.
const Stream::EventKind commonKinds[] = {
    {Stream::Ev::Run1, 6, 0.3, 0.5},  {Stream::Ev::Run2, 6, 1, 0.5},
    {Stream::Ev::Reset, 4, 2, 2},     {Stream::Ev::Hint1, 5, 2, 2},
    {Stream::Ev::Hint2, 5, 2, 2},     {Stream::Ev::Time, 4, 4, 3},
    {Stream::Ev::Back, 2, 2, 8},      {Stream::Ev::Forward, 2, 2, 8},
    {Stream::Ev::Anywhere, 10, 8, 6}, {Stream::Ev::Left, 4, 5, 14},
    {Stream::Ev::Right, 4, 5, 14},    {Stream::Ev::Space, 5, 4, 4},
    {Stream::Ev::Tab, 8, 6, 4},       {Stream::Ev::BackTab, 2, 2, 1},
};

std::vector<Stream::EventKind> allKinds(std::span<const Stream::EventKind> speedKinds) {
    std::vector<Stream::EventKind> all(std::begin(commonKinds), std::end(commonKinds));
    all.insert(all.end(), speedKinds.begin(), speedKinds.end());
    return all;
}

// The weights keep the order of kinds, so a number drawn is an index into that same vector. They
// are relative and need not add up to anything: in the idle column, 6 comes up three times as
// often as 2.
std::discrete_distribution<int> weights(const std::vector<Stream::EventKind>& kinds,
                                        double Stream::EventKind::*of) {
    std::vector<double> w;
    for (const auto& k : kinds) w.push_back(k.*of);
    return std::discrete_distribution<int>(w.begin(), w.end());
}

}  // namespace

// The three distributions are built from kinds_, so it must stay declared before them in the
// class. The hooks capture this, and the form is held by reference and must outlive the stream's
// use of it.
Stream::Stream(Form1& form, Options options, std::span<const EventKind> speedKinds)
    : f_(form),
      options_(options),
      rng_(options.seed),
      kinds_(allKinds(speedKinds)),
      idle_(weights(kinds_, &EventKind::idle)),
      inAuto_(weights(kinds_, &EventKind::inAuto)),
      inManual_(weights(kinds_, &EventKind::inManual)) {
    auto hook = [this](screen::Control& c, Hook<>::Around around) {
        hooks_.push_back(std::make_unique<Hook<>>(c.onClick, std::move(around)));
    };
    hook(f_.Command1, [this](const auto& run) { runHandler('A', run); });
    hook(f_.Command2, [this](const auto& run) { runHandler('M', run); });
    hook(f_.Check1, [this](const auto& click) { hintHandler(f_.Check1, click); });
    hook(f_.Check3, [this](const auto& click) { hintHandler(f_.Check3, click); });
    // started_ is set before the form's handler runs and never goes back, so a later click on the
    // same button must leave the lesson on screen.
    hook(f_.syoki, [this](const auto& click) {
        started_ = true;
        click();
    });
}

Stream::~Stream() = default;

// The form is checked once as created, before any input. Nothing is played until loop() runs the
// armed tick.
bool Stream::play() {
    check("before the first event");
    later(0, [this] { tick(); });
    loop();
    return failure_.empty();
}

void Stream::runHandler(char kind, const std::function<void()>& run) {
    // The mark starts again only from no runs, not when an inner run ends, because counters() must
    // still allow for the steps that run added.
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
    // This returns only when the run is over. Events played meanwhile may enter runHandler()
    // again, and each such call pops its own letter before this one goes on.
    run();
    runs_.pop_back();
    // An automatic run's handler unlocks them only when it was the last automatic run.
    if (kind == 'A' && std::count(runs_.begin(), runs_.end(), 'A') > 0)
        return;
    if (kind == 'A')
        manualButtonEnabled_ = true;
    // A manual run's end frees the hint boxes even inside another run: from "MM" the inner end
    // sets hintsEnabled_ while the outer run goes on. From "MA" the automatic run's end sets both
    // flags; from "AA" the inner end sets neither.
    hintsEnabled_ = true;
}

void Stream::hintHandler(const screen::CheckBox& box, const std::function<void()>& handler) {
    ++hintDepth_;
    if (hintDepth_ > 2)
        fail("a hint box's Click ran more than one level inside the other's");
    if (hintDepth_ == 2) {
        ++figures_.nestedHints;
        // Tested before the handler runs. When Check3's handler clears Check1, Check1's Click
        // arrives at depth 2 and must find its own box at 0; a ticked box there could clear the
        // other in turn.
        if (box.value() != 0)
            fail("the hint box cleared by the other one's handler is ticked");
    }
    handler();
    --hintDepth_;
}

// Both bounds are included. Every draw comes from the one generator, so an added or removed draw
// changes all that follows for a seed; the standard distributions may also differ between
// libraries.
int Stream::uniform(int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(rng_);
}

void Stream::tick() {
    check("before the event");
    // A failure winds the stream down as well, since the clicks still waiting on the stack can
    // return only when their runs end.
    const bool windingDown = figures_.events >= options_.events || !failure_.empty();
    // The only way out that arms no further tick; with a run still in progress the stream must go
    // on feeding it.
    if (windingDown && runs_.empty()) {
        finish();
        return;
    }
    // The next event is armed first: it arrives inside whatever run this one starts.
    later(uniform(0, 1), [this] { tick(); });
    if (interpose(windingDown)) {
        // The backend's own input took this event's place.
    } else if (windingDown) {
        endRuns();
    } else {
        // Counted before it is played, because events inside a run it starts count on from here.
        // Input given by interpose() is not counted.
        if (++figures_.events % progressEvery == 0 && onProgress)
            onProgress(figures_.events);
        playOne();
    }
    // For a click that started a run, this comes after the whole run and every event played within
    // it.
    check("after the event");
}

void Stream::endRuns() {
    if (++figures_.windDown > options_.windDownLimit) {
        // Equality reports the overrun once; later ticks only return.
        if (figures_.windDown == options_.windDownLimit + 1)
            fail("the runs in progress did not end");
        return;
    }
    if (SpeedValue(f_.Combo1.text()) > 0)
        setSpeed("0");
    // Only the innermost run is steered, as the outer ones cannot go on until it returns.
    if (!runs_.empty() && runs_.back() == 'M') {
        // 145 is the middle of -2 to 292, the range counters() allows without nesting: at 200 the
        // right arrow is sent, at 145 the left.
        const bool right = f_.Elapsed > 145;
        key(right ? Key::Right : Key::Left, false,
            right ? "end runs: right arrow" : "end runs: left arrow");
    }
}

Stream::Ev Stream::chooseEvent() {
    // The innermost run decides: "MA" draws from the automatic weights, although a manual run
    // waits outside it.
    auto& d = runs_.empty() ? idle_ : runs_.back() == 'A' ? inAuto_ : inManual_;
    return kinds_[static_cast<std::size_t>(d(rng_))].ev;
}

bool Stream::startsRunOrQuits(const screen::Control* c) const {
    return c == &f_.Command1 || c == &f_.Command2 || c == &f_.end;
}

void Stream::clickOn(screen::Control& c) {
    // What counts is the control the click would reach, not the one aimed at: another control's
    // place may lead to a run button or the quit button.
    const screen::Control* target = hitBy(c);
    if (target == &f_.end || (startsRunOrQuits(target) && runsAtMostDeep()))
        return key(Key::Tab, false, "tab (in place of a click on " + c.name() + ")");
    // Noted before the click, which may not return until a run has ended, so the log keeps the
    // order in which events began.
    note("click " + c.name());
    click(c);
}

void Stream::key(Key k, bool shift, const std::string& what) {
    note(what);
    deliver(k, shift);
}

void Stream::playOne() {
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
            // Hidden controls and plain lines are drawn too, each with one chance in 31; clickOn()
            // still screens what lies at that place.
            return clickOn(*all[static_cast<std::size_t>(uniform(0, int(all.size()) - 1))]);
        case Ev::Left:
        case Ev::Right: {
            const bool left = ev == Ev::Left;
            const bool shift = uniform(0, 3) == 0;
            return key(left ? Key::Left : Key::Right, shift,
                       std::string(left ? "left" : "right") + (shift ? " with shift" : ""));
        }
        case Ev::Space: {
            // The key goes where the window sends it: its focus, active or not.
            const screen::Control* focus = focused();
            // With no focus the pointer is null and matches no button, so the space is sent and
            // logged with "-".
            if (startsRunOrQuits(focus) && (focus == &f_.end || runsAtMostDeep()))
                return key(Key::Tab, false, "tab (in place of a space)");
            return key(Key::Space, false, "space on " + (focus ? focus->name() : "-"));
        }
        case Ev::Tab:
            return key(Key::Tab, false, "tab");
        case Ev::BackTab:
            return key(Key::BackTab, true, "shift tab");
        case Ev::Speed:
        case Ev::TypedSpeed:
        case Ev::PickSpeed:
            return speed(ev);
    }
}

void Stream::note(std::string what) {
    char where[96];
    // The text before the event shows the state it met. snprintf cuts it to the buffer, so a
    // longer runs_ would be shortened, not overflow.
    std::snprintf(where, sizeof where, "#%ld [runs %s, Elapsed %d, speed %d] ", figures_.events,
                  runs_.empty() ? "-" : runs_.c_str(), int(f_.Elapsed),
                  int(SpeedValue(f_.Combo1.text())));
    recent_.push_back(where + what);
    if (recent_.size() > 400)
        recent_.pop_front();
}

// Only the first failure is kept, with the situation and recent events of that moment; a later one
// may be no more than its consequence.
void Stream::fail(const std::string& what) {
    if (!failure_.empty())
        return;
    failure_ = "seed " + std::to_string(options_.seed) + ", event " +
               std::to_string(figures_.events) + ": " + what + "\n" + situation() +
               "\nlast events:\n";
    for (const auto& e : recent_) failure_ += "  " + e + "\n";
    if (echoFailures_)
        std::fprintf(stderr, "%s", failure_.c_str());
}

}  // namespace soak
