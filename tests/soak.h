#pragma once
// Real input for a Form1 in its window, and the soak driver that feeds the form a long seeded
// stream of it: clicks, keys and speed-box texts, between runs and inside them, each event
// scheduled from the event loop, with the guarantees that hold in every state checked after
// every event.
//
// Input goes to the window's native window as the window system would deliver it: a click is
// a press and a release at a place in the window, and Qt picks the widget under it, so a hidden
// control's place clicks whatever shows there and a disabled control swallows the click; a key
// goes to the widget with the focus, through the key preview. Header-only and without QtTest,
// so that the benchmarks, which link the program alone, use the same driver.

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "lesson/speedvalue.h"
#include "screen/form1.h"
#include "screen/qt/window.h"

namespace soak {

// The middle of a control's place in the window, from the control's own (exact) geometry.
inline QPointF middleOf(const screen::Control& c) {
    QPointF at(c.left() + c.width() / 2, c.top() + c.height() / 2);
    for (const screen::Control* p = c.parent(); p; p = p->parent())
        at += QPointF(p->left(), p->top());
    return at;
}

// The widget a click at the control's place lands on (the window itself when no child shows
// there).
inline QWidget* widgetAt(screen::Window& window, const screen::Control& c) {
    QWidget* w = window.childAt(middleOf(c).toPoint());
    return w ? w : &window;
}

inline void mouse(screen::Window& window, QEvent::Type type, QPointF at) {
    const bool press = type == QEvent::MouseButtonPress;
    QMouseEvent event(type, at, at, window.mapToGlobal(at), Qt::LeftButton,
                      press ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier,
                      QPointingDevice::primaryPointingDevice());
    QCoreApplication::sendEvent(window.windowHandle(), &event);
}

// A left click at a place in the window. Delivered at once: a click that starts a run returns
// when the run has ended.
inline void click(screen::Window& window, QPointF at) {
    mouse(window, QEvent::MouseButtonPress, at);
    mouse(window, QEvent::MouseButtonRelease, at);
}

// A left click at the middle of the control's place.
inline void click(screen::Window& window, const screen::Control& c) {
    click(window, middleOf(c));
}

// A key press and release, to the focused widget by way of the window.
inline void key(screen::Window& window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                const QString& text = QString()) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(window.windowHandle(), &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(window.windowHandle(), &release);
}

// Types text into the focused widget, one character (or surrogate) a key.
inline void type(screen::Window& window, const QString& text) {
    for (QChar ch : text) key(window, 0, Qt::NoModifier, QString(ch));
}

// Closes the window by its frame, as the window system asks it to.
inline void closeByFrame(screen::Window& window) {
    QCloseEvent event;
    QCoreApplication::sendEvent(window.windowHandle(), &event);
}

// Shows and activates the window and waits, a few seconds at most, until it is active.
inline void showActive(screen::Window& window) {
    window.start();
    QApplication::setActiveWindow(&window);
    QElapsedTimer t;
    t.start();
    while (!window.isActiveWindow() && t.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QCoreApplication::processEvents();
}

// The speed box's text as the user leaves it, through its widget.
inline void setSpeed(screen::Window& window, const screen::Control& combo, const QString& text) {
    static_cast<QComboBox*>(window.widgetOf(combo))->setEditText(text);
}

// A speed-box text that reads as at most 5 ms; negative values, and texts that hold no number,
// read as no pause. Numbers in ASCII and full-width forms, signs, points and exponents; blanks
// of all kinds anywhere (they are skipped, so they never change the value); letters, symbols,
// invalid characters and very long runs of them after the number, starting with a character
// that cannot continue it; texts with no number at all.
inline QString speedText(std::mt19937& rng) {
    auto pick = [&](const std::vector<QString>& from) {
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(rng)];
    };
    auto chance = [&](int percent) {
        return std::uniform_int_distribution<int>(0, 99)(rng) < percent;
    };
    static const std::vector<QString> numbers = {"0",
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
                                                 QString::fromUtf8("\u22123"),
                                                 QString(300, '0') + "2",
                                                 "1" + QString(300, '0') + "e-300",
                                                 "0." + QString(200, '0') + "3e201"};
    static const std::vector<QString> noNumbers = {"",   "abc",  "ms",  "e5",   ".", "+",
                                                   "-",  "+-3",  "--5", ".e1",  "e", "E",
                                                   "分", "１次", "ｘ",  "Ｅ１", "ｅ"};
    static const std::vector<QString> blanks = {" ", "\t", "\n", QString::fromUtf8("\u3000"), "  "};
    // Characters that end a number wherever they come, and what may follow them.
    static const std::vector<QString> enders = {"ms",
                                                "ｍｓ",
                                                ",",
                                                ",000",
                                                "x",
                                                "/",
                                                "分",
                                                "#",
                                                "!",
                                                "a",
                                                "z",
                                                "?",
                                                "%",
                                                "'",
                                                "(",
                                                "_",
                                                QString(QChar(0xD800)),
                                                QString(QChar(0xFFFD)),
                                                QString(QChar(0)),
                                                QString(QChar(0xDC00))};
    static const std::vector<QString> junk = {"1",  "9", "e",   "E",  ".",
                                              "+",  "-", "0x1", "ab", "５",
                                              "ｅ", " ", "\t",  "§",  QString(QChar(0xD83D))};
    QString text = chance(80) ? pick(numbers) : pick(noNumbers);
    if (chance(40)) {
        text += pick(enders);
        const int more = chance(5) ? 5000 : std::uniform_int_distribution<int>(0, 6)(rng);
        for (int i = 0; i < more; ++i) text += pick(junk);
    }
    for (int n = std::uniform_int_distribution<int>(0, chance(5) ? 2000 : 3)(rng); n > 0; --n) {
        const auto at = std::uniform_int_distribution<qsizetype>(0, text.size())(rng);
        text.insert(at, pick(blanks));
    }
    return text;
}

// Feeds a form a seeded stream of user input and checks, after every event, what holds in
// every state. Each event is delivered from a timer of the event loop, and the next one is
// armed before it, so that a click which starts a run returns only when the run has ended
// while the stream goes on inside the run's pauses and waits. Runs nest inside runs up to
// maxDepth; past the last event the stream only ends runs (speed "0", arrow keys towards the
// nearer end of a manual run) until none is left. The quit button and the window's frame are
// the only input never given.
class Driver : public QObject {
public:
    struct Options {
        std::uint32_t seed = 1;
        long events = 3000;
        int maxDepth = 6;
        long windDownLimit = 20000;  // events allowed for ending the runs left at the end
    };
    struct Figures {
        long events = 0;    // of the random stream
        long windDown = 0;  // spent ending the runs left over
        long autoRuns = 0;
        long manualRuns = 0;
        int deepest = 0;       // most runs in progress at once
        long nestedHints = 0;  // hint-box handlers run inside the other one's
    };

    Driver(Form1& form, screen::Window& window, Options options)
        : f_(form), w_(window), options_(options), rng_(options.seed) {
        wrap(f_.Command1, [this](const std::function<void()>& run) { runHandler('A', run); });
        wrap(f_.Command2, [this](const std::function<void()>& run) { runHandler('M', run); });
        wrap(f_.Check1, [this](const std::function<void()>& h) { hintHandler(f_.Check1, h); });
        wrap(f_.Check3, [this](const std::function<void()>& h) { hintHandler(f_.Check3, h); });
        wrap(f_.syoki, [this](const std::function<void()>& h) {
            started_ = true;
            h();
        });
        // The stream only gives the speed box texts that read as 5 ms or less.
        QObject::connect(static_cast<QComboBox*>(w_.widgetOf(f_.Combo1)),
                         &QComboBox::editTextChanged, this, [this](const QString& text) {
                             const auto ms = SpeedValue(text.toStdString());
                             // Typed key by key within one event, no run reads the texts
                             // on the way.
                             if (ms > 5 && !typing_)
                                 fail("the speed box now holds \"" + printable(text.left(40)) +
                                      "\", which reads as " + std::to_string(ms) + " ms");
                         });
    }
    ~Driver() override {
        for (auto& [control, handler] : saved_) control->onClick = handler;
    }

    // Called with the number of events played every so often.
    std::function<void(long)> onProgress;
    long progressEvery = 10000;

    // Plays the stream and ends the runs it left; true when every check held and every run
    // ended.
    bool play() {
        check("before the first event");
        QTimer::singleShot(0, this, [this] { tick(); });
        loop_.exec();
        return failure_.empty();
    }

    const std::string& failure() const { return failure_; }
    const Figures& figures() const { return figures_; }

private:
    enum class Ev {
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

    using Wrapper = std::function<void(const std::function<void()>&)>;
    void wrap(screen::Control& c, Wrapper wrapper) {
        saved_.push_back({&c, c.onClick});
        c.onClick = [handler = c.onClick, wrapper] { wrapper(handler); };
    }

    void runHandler(char kind, const std::function<void()>& run) {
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

    void hintHandler(const screen::CheckBox& box, const std::function<void()>& handler) {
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

    int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

    void tick() {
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
            key(w_, Qt::Key_Escape);
        } else if (windingDown) {
            endRuns();
        } else {
            if (++figures_.events % progressEvery == 0 && onProgress)
                onProgress(figures_.events);
            playOne();
        }
        check("after the event");
    }

    void endRuns() {
        if (++figures_.windDown > options_.windDownLimit) {
            if (figures_.windDown == options_.windDownLimit + 1)
                fail("the runs in progress did not end");
            return;
        }
        if (SpeedValue(f_.Combo1.text()) > 0)
            soak::setSpeed(w_, f_.Combo1, "0");
        if (!runs_.empty() && runs_.back() == 'M') {
            const bool right = f_.Elapsed > 145;
            note(right ? "end runs: right arrow" : "end runs: left arrow");
            key(w_, right ? Qt::Key_Right : Qt::Key_Left);
        }
    }

    Ev chooseEvent() {
        // Weights by what waits innermost: nothing, an automatic run's pause, a manual wait.
        static const std::vector<double> idle = {6, 6, 4, 5, 5, 4, 2, 2, 10,
                                                 4, 4, 5, 8, 2, 6, 3, 1};
        static const std::vector<double> inAuto = {0.3, 1, 2, 2, 2, 4,  2, 2,  8,
                                                   5,   5, 4, 6, 2, 10, 3, 0.5};
        static const std::vector<double> inManual = {0.5, 0.5, 2, 2, 2, 3, 8, 8,  6,
                                                     14,  14,  4, 4, 1, 4, 2, 0.5};
        const auto& weights = runs_.empty() ? idle : runs_.back() == 'A' ? inAuto : inManual;
        std::discrete_distribution<int> d(weights.begin(), weights.end());
        return static_cast<Ev>(d(rng_));
    }

    // Whether input that lands on this widget would start a run or quit.
    bool startsRunOrQuits(const QWidget* target) const {
        return target == w_.widgetOf(f_.Command1) || target == w_.widgetOf(f_.Command2) ||
               target == w_.widgetOf(f_.end);
    }

    void clickOn(const screen::Control& c) {
        QWidget* target = soak::widgetAt(w_, c);
        if (target == w_.widgetOf(f_.end) ||
            (startsRunOrQuits(target) && int(runs_.size()) >= options_.maxDepth)) {
            note("tab (in place of a click on " + c.name() + ")");
            key(w_, Qt::Key_Tab);
            return;
        }
        note("click " + c.name());
        click(w_, c);
    }

    void playOne() {
        const std::vector<screen::Control*> all = {
            &f_.syoki,  &f_.Command1, &f_.Command2, &f_.Command5, &f_.Command6, &f_.Check1,
            &f_.Check3, &f_.Check2,   &f_.Text2,    &f_.Text3,    &f_.Text4,    &f_.Text5,
            &f_.Text1,  &f_.Combo1,   &f_.Picture1, &f_.Picture2, &f_.Picture3, &f_.Label6,
            &f_.Label3, &f_.Label1,   &f_.Label2,   &f_.Label11,  &f_.Label4,   &f_.Label5,
            &f_.Line1,  &f_.Line2,    &f_.Line3,    &f_.Line4,    &f_.Line5,    &f_.Line6,
            &f_.Line7};
        switch (chooseEvent()) {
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
                const bool left = uniform(0, 1) == 0;
                const auto mods = uniform(0, 3) == 0 ? Qt::ShiftModifier : Qt::NoModifier;
                note(std::string(left ? "left" : "right") + (mods ? " with shift" : ""));
                return key(w_, left ? Qt::Key_Left : Qt::Key_Right, mods);
            }
            case Ev::Space: {
                // The key goes where the window sends it: its focus widget, active or not.
                QWidget* focus = w_.focusWidget();
                if (startsRunOrQuits(focus) &&
                    (focus == w_.widgetOf(f_.end) || int(runs_.size()) >= options_.maxDepth)) {
                    note("tab (in place of a space)");
                    return key(w_, Qt::Key_Tab);
                }
                note("space on " + std::string(focus ? focus->objectName().toStdString() : "-"));
                return key(w_, Qt::Key_Space, Qt::NoModifier, " ");
            }
            case Ev::Tab:
                note("tab");
                return key(w_, Qt::Key_Tab);
            case Ev::BackTab:
                note("shift tab");
                return key(w_, Qt::Key_Backtab, Qt::ShiftModifier);
            case Ev::Speed:
                return speed(false);
            case Ev::TypedSpeed:
                return speed(true);
            case Ev::PickSpeed: {
                note("speed: pick the list's first entry");
                return static_cast<QComboBox*>(w_.widgetOf(f_.Combo1))->setCurrentIndex(0);
            }
        }
    }

    // A new speed-box text: put in whole (as an input method commits it) or typed key by key
    // into the box after selecting what it holds.
    void speed(bool typed) {
        const QString text = speedText(rng_);
        const std::int32_t ms = SpeedValue(text.toStdString());
        const std::string shown = printable(text.left(24)) + (text.size() > 24 ? "..." : "");
        if (ms > 5) {
            fail("the speed text \"" + shown + "\" reads as " + std::to_string(ms) + " ms");
            return;
        }
        // Keys type printable characters only; the others come in whole, as from an input
        // method or the clipboard.
        const bool typable =
            std::all_of(text.begin(), text.end(), [](QChar ch) { return ch.isPrint(); });
        if (typed && typable && text.size() <= 40 && soak::widgetAt(w_, f_.Combo1) != &w_) {
            note("type speed \"" + shown + "\"");
            // Into its edit field: the middle of the narrow box is its drop-down button.
            click(w_, QPointF(f_.Combo1.left() + 6, f_.Combo1.top() + f_.Combo1.height() / 2));
            key(w_, Qt::Key_A, Qt::ControlModifier);
            typing_ = true;
            type(w_, text);
            typing_ = false;
            if (SpeedValue(f_.Combo1.text()) > 5)
                fail("the typed speed \"" + shown + "\" became \"" +
                     printable(QString::fromStdString(f_.Combo1.text()).left(40)) + "\"");
            return;
        }
        note("speed \"" + shown + "\" (" + std::to_string(text.size()) + " characters)");
        soak::setSpeed(w_, f_.Combo1, text);
    }

    // The text with control characters and lone surrogates written as \u escapes.
    static std::string printable(const QString& text) {
        QString out;
        for (QChar ch : text) {
            if (ch.unicode() < 0x20 || ch.isSurrogate())
                out += QString("\\u%1").arg(ch.unicode(), 4, 16, QChar('0'));
            else
                out += ch;
        }
        return out.toStdString();
    }

    void note(std::string what) {
        char where[96];
        std::snprintf(where, sizeof where, "#%ld [runs %s, Elapsed %d, speed %d] ", figures_.events,
                      runs_.empty() ? "-" : runs_.c_str(), int(f_.Elapsed),
                      int(SpeedValue(f_.Combo1.text())));
        recent_.push_back(where + what);
        if (recent_.size() > 400)
            recent_.pop_front();
    }

    void fail(const std::string& what) {
        if (!failure_.empty())
            return;
        const QWidget* focus = QApplication::focusWidget();
        failure_ = "seed " + std::to_string(options_.seed) + ", event " +
                   std::to_string(figures_.events) + ": " + what + "\nwindow " +
                   (w_.isActiveWindow() ? "active" : "inactive") + ", focus on " +
                   (focus ? focus->objectName().toStdString() : "nothing") +
                   ", window's focus on " +
                   (w_.focusWidget() ? w_.focusWidget()->objectName().toStdString() : "nothing") +
                   "\nspeed box \"" + printable(QString::fromStdString(f_.Combo1.text()).left(80)) +
                   "\" (" + std::to_string(f_.Combo1.text().size()) + " bytes) reads " +
                   std::to_string(SpeedValue(f_.Combo1.text())) + "\nlast events:\n";
        for (const auto& e : recent_) failure_ += "  " + e + "\n";
        std::fprintf(stderr, "%s", failure_.c_str());
    }

    void expect(bool ok, const char* where, const std::string& what) {
        if (!ok)
            fail(std::string(where) + ": " + what);
    }

    static bool onSteps(float v, double origin, double step) {
        const double k = std::round((v - origin) / step);
        return std::abs(v - (origin + k * step)) < 0.05;
    }

    static std::string num(double v) {
        char b[32];
        std::snprintf(b, sizeof b, "%.4f", v);
        return b;
    }

    bool widgetShows(const screen::Control& c) const {
        const QWidget* w = w_.widgetOf(c);
        return w && !w->isHidden() == c.visible() && w->isEnabled() == c.enabled();
    }

    void check(const char* where) {
        const int c1 = f_.Check1.value(), c3 = f_.Check3.value(), c2 = f_.Check2.value();
        expect((c1 == 0 || c1 == 1) && (c2 == 0 || c2 == 1) && (c3 == 0 || c3 == 1), where,
               "a check box holds a value other than 0 and 1");
        expect(!(c1 && c3), where, "both hint boxes are ticked");
        expect(f_.Command2.enabled() == manualButtonEnabled_, where,
               std::string("手 動 is ") + (f_.Command2.enabled() ? "enabled" : "disabled") +
                   (manualButtonEnabled_ ? " after" : " inside") + " an automatic run's handler");
        expect(f_.Check1.enabled() == hintsEnabled_ && f_.Check3.enabled() == hintsEnabled_, where,
               "the hint boxes' enabled state does not follow the run handlers");
        expect(f_.Command1.enabled() && f_.syoki.enabled() && f_.end.enabled() &&
                   f_.Combo1.enabled() && f_.Check2.enabled(),
               where, "a control that is never disabled is disabled");
        // Before the first start they keep the catalogue's enabled state, hidden.
        if (started_ && runs_.find('M') == std::string::npos)
            expect(!f_.Command5.enabled() && !f_.Command6.enabled(), where,
                   "a step button is enabled with no manual run in progress");
        expect(f_.StepDelta == -2 || f_.StepDelta == 0 || f_.StepDelta == 2, where,
               "StepDelta is " + std::to_string(f_.StepDelta));
        const int d =
            runs_.empty() && figures_.autoRuns + figures_.manualRuns == 0 ? 0 : depthMark_;
        expect(f_.Elapsed >= -2 - 2 * d && f_.Elapsed <= 292 + 2 * d, where,
               "Elapsed is " + std::to_string(f_.Elapsed) + " after runs nested " +
                   std::to_string(d) + " deep");
        const float a = f_.Picture2.left(), b = f_.Picture3.left();
        expect(onSteps(a, 67, 2.7), where, "walker A stands at left " + num(a));
        expect(onSteps(b, 67, 3.15) || onSteps(b, 61, 3.15), where,
               "walker B stands at left " + num(b));
        // Until the first start the figures keep their (hidden) places at creation.
        const float topA = f_.Picture2.top(), topB = f_.Picture3.top();
        expect(topA == 181 || topA == 246 || (!started_ && topA == 240), where,
               "walker A stands at top " + num(topA));
        expect(topB == 181 || topB == 330 || (!started_ && topB == 336), where,
               "walker B stands at top " + num(topB));

        const std::vector<const screen::Control*> lesson = {
            &f_.Picture1, &f_.Picture2, &f_.Picture3, &f_.Command1, &f_.Command2,
            &f_.Command5, &f_.Command6, &f_.Line1,    &f_.Line3,    &f_.Line4,
            &f_.Line5,    &f_.Line7,    &f_.Check1,   &f_.Check2,   &f_.Check3};
        bool lessonShown = true, lessonHidden = true;
        for (const auto* c : lesson) {
            lessonShown = lessonShown && c->visible();
            lessonHidden = lessonHidden && !c->visible();
        }
        if (started_) {
            expect(f_.syoki.caption() == "初期画面" && f_.picture() == screen::Picture::None &&
                       lessonShown,
                   where, "the window shows the title screen again");
        } else {
            expect(f_.syoki.caption() == "スタート" && f_.picture() == screen::Picture::Title &&
                       lessonHidden,
                   where, "the title screen shows part of the lesson");
        }
        const bool hint = c1 || c3;
        expect(f_.Line2.visible() == hint && f_.Line6.visible() == hint &&
                   f_.Label4.visible() == hint && f_.Label5.visible() == hint,
               where, "the tracks do not follow the hint boxes");
        expect(f_.Text2.visible() == (c3 != 0) && f_.Text3.visible() == (c3 != 0), where,
               "the distance read-outs do not follow hint 2");
        for (const screen::Control* c : std::initializer_list<const screen::Control*>{
                 &f_.Label1, &f_.Label2, &f_.Label11, &f_.Text4, &f_.Text5})
            expect(c->visible() == (c2 != 0), where, c->name() + " does not follow the time box");

        auto line = [](const screen::LineShape& l, float x1, float x2, float y1, float y2) {
            return l.x1() == x1 && l.x2() == x2 && l.y1() == y1 && l.y2() == y2;
        };
        expect(line(f_.Line4, 624, 648, 510, 510) || line(f_.Line4, 99, 99, 250, 400), where,
               "the start marker is neither parked nor at the start");
        expect(line(f_.Line7, 704, 728, 510, 510) || line(f_.Line7, 664, 664, 250, 400) ||
                   line(f_.Line7, 666, 666, 250, 400),
               where, "the meeting marker is neither parked nor at the meeting");
        expect(line(f_.Line3, 584, 608, 510, 510) ||
                   (f_.Line3.x1() == 99 && f_.Line3.y1() == 298 && f_.Line3.y2() == 298 &&
                    onSteps(f_.Line3.x2(), 96, 2.7)),
               where, "walker A's bar is out of place");
        expect(line(f_.Line5, 664, 688, 510, 510) ||
                   (f_.Line5.x1() == 99 && f_.Line5.y1() == 382 && f_.Line5.y2() == 382 &&
                    (onSteps(f_.Line5.x2(), 96, 3.15) || onSteps(f_.Line5.x2(), 90, 3.15))),
               where, "walker B's bar is out of place");

        for (const screen::Control* c : std::initializer_list<const screen::Control*>{
                 &f_.syoki, &f_.end, &f_.Command1, &f_.Command2, &f_.Command5, &f_.Command6,
                 &f_.Check1, &f_.Check2, &f_.Check3, &f_.Text2, &f_.Text3, &f_.Text4, &f_.Text5,
                 &f_.Combo1, &f_.Picture1, &f_.Picture2, &f_.Picture3})
            expect(widgetShows(*c), where, "the widget of " + c->name() + " shows another state");
        for (const screen::CheckBox* box : {&f_.Check1, &f_.Check2, &f_.Check3}) {
            auto* w = static_cast<const QAbstractButton*>(w_.widgetOf(*box));
            expect(w->isChecked() == (box->value() != 0), where,
                   "the box of " + box->name() + " shows another value");
        }
    }

    Form1& f_;
    screen::Window& w_;
    Options options_;
    std::mt19937 rng_;
    QEventLoop loop_;
    Figures figures_;
    std::string runs_;   // the runs in progress, outermost first: A automatic, M manual
    int depthMark_ = 0;  // deepest nesting since runs last started from none
    int hintDepth_ = 0;
    bool started_ = false;
    bool typing_ = false;
    bool manualButtonEnabled_ = true;
    bool hintsEnabled_ = true;
    std::vector<std::pair<screen::Control*, std::function<void()>>> saved_;
    std::deque<std::string> recent_;
    std::string failure_;
};

}  // namespace soak
