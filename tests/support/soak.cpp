// SPDX-License-Identifier: MIT
#include "soak.h"

#include <QApplication>
#include <QComboBox>
#include <QTimer>
#include <algorithm>
#include <cstdio>

#include "input.h"
#include "lesson/speedvalue.h"
#include "screen/qt/window.h"
#include "speedtexts.h"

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
    Speed,
    TypedSpeed,
    PickSpeed
};

namespace {

// The text with control characters and lone surrogates written as \u escapes.
std::string printable(const QString& text) {
    QString out;
    for (QChar ch : text) {
        if (ch.unicode() < 0x20 || ch.isSurrogate())
            out += QString("\\u%1").arg(ch.unicode(), 4, 16, QChar('0'));
        else
            out += ch;
    }
    return out.toStdString();
}

}  // namespace

Driver::Driver(Form1& form, screen::Window& window, Options options)
    : f_(form), w_(window), options_(options), rng_(options.seed) {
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
    // The stream only gives the speed box texts that read as 5 ms or less.
    QObject::connect(static_cast<QComboBox*>(w_.widgetOf(f_.Combo1)), &QComboBox::editTextChanged,
                     this, [this](const QString& text) {
                         const auto ms = SpeedValue(text.toStdString());
                         // Typed key by key within one event, no run reads the texts on the way.
                         if (ms > 5 && !typing_)
                             fail("the speed box now holds \"" + printable(text.left(40)) +
                                  "\", which reads as " + std::to_string(ms) + " ms");
                     });
}

Driver::~Driver() = default;

bool Driver::play() {
    check("before the first event");
    QTimer::singleShot(0, this, [this] { tick(); });
    loop_.exec();
    return failure_.empty();
}

void Driver::runHandler(char kind, const std::function<void()>& run) {
    if (runs_.empty())
        depthMark_ = 0;
    runs_.push_back(kind);
    depthMark_ = std::max<int>(depthMark_, runs_.size());
    figures_.deepest = std::max<int>(figures_.deepest, runs_.size());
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
        loop_.quit();
        return;
    }
    // The next event is armed first: it arrives inside whatever run this one starts.
    QTimer::singleShot(uniform(0, 1), this, [this] { tick(); });
    if (!QApplication::activePopupWidget() && !w_.isActiveWindow()) {
        // A desktop gives the window back the keyboard when a drop-down list closes; the
        // offscreen platform leaves it inactive, and keys would reach it all the same.
        QApplication::setActiveWindow(&w_);
    }
    if (QApplication::activePopupWidget() && (windingDown || uniform(0, 2) == 0)) {
        // An open drop-down list takes the keys until it is closed.
        note("escape (closes the speed box's list)");
        user::key(w_, Qt::Key_Escape);
    } else if (windingDown) {
        endRuns();
    } else {
        if (++figures_.events % progressEvery == 0 && onProgress)
            onProgress(figures_.events);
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
        user::setSpeed(w_, f_.Combo1, "0");
    if (!runs_.empty() && runs_.back() == 'M') {
        const bool right = f_.Elapsed > 145;
        note(right ? "end runs: right arrow" : "end runs: left arrow");
        user::key(w_, right ? Qt::Key_Right : Qt::Key_Left);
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
        {Ev::Run1, 6, 0.3, 0.5},   {Ev::Run2, 6, 1, 0.5},        {Ev::Reset, 4, 2, 2},
        {Ev::Hint1, 5, 2, 2},      {Ev::Hint2, 5, 2, 2},         {Ev::Time, 4, 4, 3},
        {Ev::Back, 2, 2, 8},       {Ev::Forward, 2, 2, 8},       {Ev::Anywhere, 10, 8, 6},
        {Ev::Left, 4, 5, 14},      {Ev::Right, 4, 5, 14},        {Ev::Space, 5, 4, 4},
        {Ev::Tab, 8, 6, 4},        {Ev::BackTab, 2, 2, 1},       {Ev::Speed, 6, 10, 4},
        {Ev::TypedSpeed, 3, 3, 2}, {Ev::PickSpeed, 1, 0.5, 0.5},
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

bool Driver::startsRunOrQuits(const QWidget* target) const {
    return target == w_.widgetOf(f_.Command1) || target == w_.widgetOf(f_.Command2) ||
           target == w_.widgetOf(f_.end);
}

void Driver::clickOn(const screen::Control& c) {
    QWidget* target = user::widgetAt(w_, c);
    if (target == w_.widgetOf(f_.end) ||
        (startsRunOrQuits(target) && int(runs_.size()) >= options_.maxDepth)) {
        note("tab (in place of a click on " + c.name() + ")");
        user::key(w_, Qt::Key_Tab);
        return;
    }
    note("click " + c.name());
    user::click(w_, c);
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
            return clickOn(*all[uniform(0, int(all.size()) - 1)]);
        case Ev::Left:
        case Ev::Right: {
            const bool left = ev == Ev::Left;
            const auto mods = uniform(0, 3) == 0 ? Qt::ShiftModifier : Qt::NoModifier;
            note(std::string(left ? "left" : "right") + (mods ? " with shift" : ""));
            return user::key(w_, left ? Qt::Key_Left : Qt::Key_Right, mods);
        }
        case Ev::Space: {
            // The key goes where the window sends it: its focus widget, active or not.
            QWidget* focus = w_.focusWidget();
            if (startsRunOrQuits(focus) &&
                (focus == w_.widgetOf(f_.end) || int(runs_.size()) >= options_.maxDepth)) {
                note("tab (in place of a space)");
                return user::key(w_, Qt::Key_Tab);
            }
            note("space on " + std::string(focus ? focus->objectName().toStdString() : "-"));
            return user::key(w_, Qt::Key_Space);
        }
        case Ev::Tab:
            note("tab");
            return user::key(w_, Qt::Key_Tab);
        case Ev::BackTab:
            note("shift tab");
            return user::key(w_, Qt::Key_Backtab, Qt::ShiftModifier);
        case Ev::Speed:
            return speed(false);
        case Ev::TypedSpeed:
            return speed(true);
        case Ev::PickSpeed:
            note("speed: pick the list's first entry");
            return static_cast<QComboBox*>(w_.widgetOf(f_.Combo1))->setCurrentIndex(0);
    }
}

// A new speed-box text: put in whole (as an input method commits it) or typed key by key into
// the box after selecting what it holds.
void Driver::speed(bool typed) {
    const QString text = speedText(rng_);
    const std::int32_t ms = SpeedValue(text.toStdString());
    const std::string shown = printable(text.left(24)) + (text.size() > 24 ? "..." : "");
    if (ms > 5) {
        fail("the speed text \"" + shown + "\" reads as " + std::to_string(ms) + " ms");
        return;
    }
    // Keys type printable characters only; the others come in whole, as from an input method
    // or the clipboard.
    const bool typable =
        std::all_of(text.begin(), text.end(), [](QChar ch) { return ch.isPrint(); });
    if (typed && typable && text.size() <= 40 && user::widgetAt(w_, f_.Combo1) != &w_) {
        note("type speed \"" + shown + "\"");
        // Into its edit field: the middle of the narrow box is its drop-down button.
        user::click(w_, QPointF(f_.Combo1.left() + 6, f_.Combo1.top() + f_.Combo1.height() / 2));
        user::key(w_, Qt::Key_A, Qt::ControlModifier);
        typing_ = true;
        user::type(w_, text);
        typing_ = false;
        if (SpeedValue(f_.Combo1.text()) > 5)
            fail("the typed speed \"" + shown + "\" became \"" +
                 printable(QString::fromStdString(f_.Combo1.text()).left(40)) + "\"");
        return;
    }
    note("speed \"" + shown + "\" (" + std::to_string(text.size()) + " characters)");
    user::setSpeed(w_, f_.Combo1, text);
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
    const QWidget* focus = QApplication::focusWidget();
    const std::string speedText = f_.Combo1.text();
    failure_ = "seed " + std::to_string(options_.seed) + ", event " +
               std::to_string(figures_.events) + ": " + what + "\nwindow " +
               (w_.isActiveWindow() ? "active" : "inactive") + ", focus on " +
               (focus ? focus->objectName().toStdString() : "nothing") + ", window's focus on " +
               (w_.focusWidget() ? w_.focusWidget()->objectName().toStdString() : "nothing") +
               "\nspeed box \"" + printable(QString::fromStdString(speedText).left(80)) + "\" (" +
               std::to_string(speedText.size()) + " bytes) reads " +
               std::to_string(SpeedValue(speedText)) + "\nlast events:\n";
    for (const auto& e : recent_) failure_ += "  " + e + "\n";
    std::fprintf(stderr, "%s", failure_.c_str());
}

}  // namespace soak
