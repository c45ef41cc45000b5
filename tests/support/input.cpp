// SPDX-License-Identifier: MIT
#include "input.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QWindow>
#include <memory>

#include "screen/qt/window.h"

namespace user {

namespace {

// Builds mouse, key and close events and sends them to the window's native handle, leaving Qt to
// find the widget. The window must therefore have been shown, or there is no handle to send to.
// The direct calls return once the event is handled, while the posted ones queue a call to the
// same functions on the window. Only setSpeed goes round this path and changes the combo box
// itself.
std::unique_ptr<QMouseEvent> mouseEvent(screen::Window& window, QEvent::Type type, QPointF at) {
    // The left button is the one that changed in both events, but it is among the held buttons
    // only during the press.
    const bool press = type == QEvent::MouseButtonPress;
    return std::make_unique<QMouseEvent>(type, at, at, window.mapToGlobal(at), Qt::LeftButton,
                                         press ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier,
                                         QPointingDevice::primaryPointingDevice());
}

// The character a key types, as a keyboard without a held Control gives it.
QString textOf(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    // In this range Qt's key codes equal the ASCII codes, so the code converts straight to a
    // character: Key_A gives "a", or "A" with Shift. Arrows and Tab lie outside it and carry no
    // text.
    if (key < Qt::Key_Space || key > Qt::Key_AsciiTilde || (modifiers & Qt::ControlModifier))
        return {};
    const QChar ch(key);
    return (modifiers & Qt::ShiftModifier) ? QString(ch) : QString(ch.toLower());
}

void sendKey(screen::Window& window, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers,
             const QString& text) {
    QKeyEvent event(type, key, modifiers, text);
    QCoreApplication::sendEvent(window.windowHandle(), &event);
}

}  // namespace

// A control's position counts from its parent, so each parent's is added: a 40 by 30 control at
// (10, 20) in a parent at (100, 50) gives (130, 85).
QPointF middleOf(const screen::Control& c) {
    QPointF at(c.left() + c.width() / 2, c.top() + c.height() / 2);
    for (const screen::Control* p = c.parent(); p; p = p->parent())
        at += QPointF(p->left(), p->top());
    return at;
}

QWidget* widgetAt(screen::Window& window, const screen::Control& c) {
    QWidget* w = window.childAt(middleOf(c).toPoint());
    return w ? w : &window;
}

void click(screen::Window& window, QPointF at) {
    QCoreApplication::sendEvent(window.windowHandle(),
                                mouseEvent(window, QEvent::MouseButtonPress, at).get());
    QCoreApplication::sendEvent(window.windowHandle(),
                                mouseEvent(window, QEvent::MouseButtonRelease, at).get());
}

void click(screen::Window& window, const screen::Control& c) {
    click(window, middleOf(c));
}

void key(screen::Window& window, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    // Shift's own press carries no modifier, as it is not yet held, and its release still does.
    // Other modifiers, such as Control, come only as flags on the key.
    const bool shift = (modifiers & Qt::ShiftModifier) && key != Qt::Key_Shift;
    if (shift)
        sendKey(window, QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier, {});
    const QString text = textOf(key, modifiers);
    sendKey(window, QEvent::KeyPress, key, modifiers, text);
    sendKey(window, QEvent::KeyRelease, key, modifiers, text);
    if (shift)
        sendKey(window, QEvent::KeyRelease, Qt::Key_Shift, Qt::ShiftModifier, {});
}

void type(screen::Window& window, const QString& text) {
    for (QChar ch : text) {
        const char16_t u = ch.unicode();
        const bool onAKey = u >= 0x20 && u <= 0x7e;
        // Qt names letter keys by their capitals, so "a" is sent with code 0x41 while its text
        // stays "a". Code 0 means no key, and the character arrives as text alone.
        const int code = onAKey ? QChar(u).toUpper().unicode() : 0;
        sendKey(window, QEvent::KeyPress, code, Qt::NoModifier, QString(ch));
        sendKey(window, QEvent::KeyRelease, code, Qt::NoModifier, QString(ch));
    }
}

void setSpeed(screen::Window& window, const screen::Control& combo, const QString& text) {
    // The cast is unchecked: combo must be a control whose widget is a QComboBox.
    static_cast<QComboBox*>(window.widgetOf(combo))->setEditText(text);
}

void closeRequest(screen::Window& window) {
    QCloseEvent event;
    QCoreApplication::sendEvent(window.windowHandle(), &event);
}

void postClick(screen::Window& window, const screen::Control& c) {
    // The events themselves are made when they are due: mouse events made ahead share the
    // pointing device's state, and a later one would move an earlier one's release.
    QMetaObject::invokeMethod(
        &window, [&window, &c] { click(window, c); }, Qt::QueuedConnection);
}

void postKey(screen::Window& window, Qt::Key k) {
    QMetaObject::invokeMethod(
        &window, [&window, k] { key(window, k); }, Qt::QueuedConnection);
}

}  // namespace user
