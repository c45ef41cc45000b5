// SPDX-License-Identifier: MIT
#include "soak.h"

#include <QApplication>
#include <QComboBox>
#include <QTimer>
#include <algorithm>

#include "input.h"
#include "lesson/speedvalue.h"
#include "screen/qt/window.h"
#include "speedtexts.h"

namespace soak {

namespace {

// The speed texts' kinds with their weights: idle, in an automatic run's pause, in a manual
// run's wait. They come whole, typed key by key, or picked from the list.
const Stream::EventKind speedKinds[] = {
    {Stream::Ev::Speed, 6, 10, 4},
    {Stream::Ev::TypedSpeed, 3, 3, 2},
    {Stream::Ev::PickSpeed, 1, 0.5, 0.5},
};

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

std::string nameOf(const QWidget* w) {
    return w ? w->objectName().toStdString() : "nothing";
}

}  // namespace

Driver::Driver(Form1& form, screen::Window& window, Options options)
    : Stream(form, options, speedKinds), w_(window) {
    echoFailures_ = true;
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

void Driver::later(int ms, std::function<void()> fn) {
    QTimer::singleShot(ms, this, std::move(fn));
}

void Driver::loop() {
    loop_.exec();
}

void Driver::finish() {
    loop_.quit();
}

bool Driver::interpose(bool windingDown) {
    if (!QApplication::activePopupWidget() && !w_.isActiveWindow()) {
        // A desktop gives the window back the keyboard when a drop-down list closes; the
        // offscreen platform leaves it inactive, and keys would reach it all the same.
        QApplication::setActiveWindow(&w_);
    }
    if (!QApplication::activePopupWidget() || !(windingDown || uniform(0, 2) == 0))
        return false;
    // An open drop-down list takes the keys until it is closed.
    note("escape (closes the speed box's list)");
    user::key(w_, Qt::Key_Escape);
    return true;
}

void Driver::deliver(Key key, bool shift) {
    static const Qt::Key qtKeys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Space, Qt::Key_Tab,
                                     Qt::Key_Backtab};
    user::key(w_, qtKeys[static_cast<int>(key)], shift ? Qt::ShiftModifier : Qt::NoModifier);
}

void Driver::click(screen::Control& c) {
    user::click(w_, c);
}

void Driver::setSpeed(const std::string& text) {
    user::setSpeed(w_, f_.Combo1, QString::fromStdString(text));
}

const screen::Control* Driver::controlOf(const QWidget* widget) const {
    if (!widget)
        return nullptr;
    const auto& all = f_.stacking();
    const auto c = std::find_if(all.begin(), all.end(), [&](const screen::Control* c) {
        return w_.widgetOf(*c) == widget;
    });
    return c == all.end() ? nullptr : *c;
}

const screen::Control* Driver::hitBy(const screen::Control& c) const {
    return controlOf(user::widgetAt(w_, c));
}

const screen::Control* Driver::focused() const {
    return controlOf(w_.focusWidget());
}

void Driver::speed(Ev kind) {
    if (kind != Ev::PickSpeed)
        return speedText(kind == Ev::TypedSpeed);
    note("speed: pick the list's first entry");
    static_cast<QComboBox*>(w_.widgetOf(f_.Combo1))->setCurrentIndex(0);
}

// A new speed-box text: put in whole (as an input method commits it) or typed key by key into
// the box after selecting what it holds.
void Driver::speedText(bool typed) {
    const QString text = soak::speedText(rng_);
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

std::string Driver::situation() const {
    const std::string speedText = f_.Combo1.text();
    return std::string("window ") + (w_.isActiveWindow() ? "active" : "inactive") + ", focus on " +
           nameOf(QApplication::focusWidget()) + ", window's focus on " + nameOf(w_.focusWidget()) +
           "\nspeed box \"" + printable(QString::fromStdString(speedText).left(80)) + "\" (" +
           std::to_string(speedText.size()) + " bytes) reads " +
           std::to_string(SpeedValue(speedText));
}

}  // namespace soak
