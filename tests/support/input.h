// SPDX-License-Identifier: MIT
#pragma once
// The user's input to a form's window, given as the window system gives it: every event goes to
// the window's native window, and Qt routes it from there. A click is a press and a release at a
// place in the window, so Qt picks the widget under it: a hidden control's place clicks whatever
// shows there, and a disabled control takes nothing. A key goes to the widget with the window's
// focus (or to an open drop-down list) by way of the key preview.
//
// Each event is delivered at once and nothing else is pumped: a click that starts a run returns
// when the run has ended, and input scheduled meanwhile arrives only in the run's own pauses and
// waits. (QtTest's window events pump the event loop after each one, which would run scheduled
// input inside the click instead.)

#include <QPointF>
#include <QString>
#include <Qt>

#include "screen/controls.h"

class QWidget;

namespace screen {
class Window;
}

namespace user {

// The middle of a control's place in the window's client area, from its own exact geometry.
QPointF middleOf(const screen::Control& c);

// The widget a click at the control's place lands on: the window itself where no child shows.
QWidget* widgetAt(screen::Window& window, const screen::Control& c);

// A left click at a place in the window, or at the middle of a control's place.
void click(screen::Window& window, QPointF at);
void click(screen::Window& window, const screen::Control& c);

// A key press and release. Printable keys carry their character as the keyboard gives it;
// a held Shift is pressed before the key and released after it.
void key(screen::Window& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Types text one character a key: ASCII characters on their keys, others (full-width forms,
// surrogates) with no key, as an input method delivers them.
void type(screen::Window& window, const QString& text);

// Leaves text in the speed box as the user does, through its widget's edit line.
void setSpeed(screen::Window& window, const screen::Control& combo, const QString& text);

// The window's close request, as the frame's close box sends it.
void closeRequest(screen::Window& window);

// The same click and key, posted: delivered in the next pump, in the order posted among the
// events posted, each to the widget that is under the place, or has the focus, by then.
void postClick(screen::Window& window, const screen::Control& c);
void postKey(screen::Window& window, Qt::Key key);

}  // namespace user
