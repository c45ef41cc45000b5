// SPDX-License-Identifier: MIT
#include "screen/qt/window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <algorithm>

#include "screen/backend.h"
#include "screen/qt/boxwidget.h"
#include "screen/qt/colour.h"
#include "screen/qt/keycodes.h"
#include "screen/qt/paintedview.h"
#include "screen/qt/pictures.h"
#include "screen/qt/placement.h"
#include "screen/qt/widgetviews.h"
#include "screen/toolkit.h"

namespace screen {

// Key preview: the form's KeyDown handler sees each key pressed in the window once, before the
// focused control does, and the key then goes on to that control. Qt delivers a key to its
// first receiver (the focused widget, or the open pop-up's focused widget: the speed box's list
// keeps the keys while a run moves the focus elsewhere) and then up that widget's parents, and
// an application filter sees every step. The filter acts on the first step of each press: a
// delivery is a later step when it carries the same event to the parent of the widget that had
// it last.
class KeyPreview : public QObject {
public:
    explicit KeyPreview(Window& window) : QObject(&window), window_(window) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* widget = qobject_cast<QWidget*>(receiver);
        if (!widget)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const bool passedUp = key == last_.event && key->timestamp() == last_.timestamp &&
                              last_.receiver && widget == last_.receiver->parentWidget();
        last_ = {key, key->timestamp(), widget};
        if (passedUp || !inWindow(widget))
            return false;
        std::int16_t shift = 0;
        if (key->modifiers() & Qt::ShiftModifier)
            shift |= backend::key::kShiftBit;
        if (key->modifiers() & Qt::ControlModifier)
            shift |= backend::key::kControlBit;
        if (key->modifiers() & Qt::AltModifier)
            shift |= backend::key::kAltBit;
        const std::int16_t code = virtualKeyCode(key->key());
        Form& form = window_.form();
        if (code != 0 && form.onKeyDown)
            form.onKeyDown(code, shift);
        return false;
    }

private:
    // The window itself or a pop-up of one of its controls: the combo box's dropped-down list is
    // a window of its own, parented to the combo box, and takes the keys while it is open.
    bool inWindow(QWidget* widget) const {
        QWidget* top = widget->window();
        while (top != &window_ && top->windowType() == Qt::Popup && top->parentWidget())
            top = top->parentWidget()->window();
        return top == &window_;
    }

    Window& window_;
    struct {
        const QKeyEvent* event = nullptr;
        quint64 timestamp = 0;
        QPointer<QWidget> receiver;
    } last_;
};

Window::Window(Form& form) : form_(form) {
    setWindowTitle(QString::fromStdString(form.look().caption));
    resize(form.look().clientWidth, form.look().clientHeight);
    setAttribute(Qt::WA_OpaquePaintEvent);
    createViews();
    form_.attachForm(this);
    new KeyPreview(*this);
    connect(qApp, &QApplication::focusChanged, this, &Window::passFocusOn);
}

// Qt moves the focus off a widget that is hidden or disabled by its own chain; the toolkit's
// rule decides where it goes instead.
void Window::passFocusOn(QWidget* old, QWidget* now) {
    const Control* lost = controlOf(old);
    if (!lost || lost->reachable())
        return;
    if (const Control* next = form_.nextFocusable(lost, true))
        if (QWidget* w = widgetOf(*next); w && w != now)
            w->setFocus(Qt::TabFocusReason);
}

// The control whose widget is w or holds it (a combo box's edit line), or none.
const Control* Window::controlOf(const QWidget* w) const {
    for (; w && w != this; w = w->parentWidget())
        for (const auto& [control, widget] : widgets_)
            if (widget == w)
                return control;
    return nullptr;
}

Window::~Window() {
    // Closing the window moves the focus while QWidget's part is torn down, after this part is
    // gone: the slot must not run then.
    disconnect(qApp, &QApplication::focusChanged, this, &Window::passFocusOn);
    form_.attachForm(nullptr);
    for (Control* c : form_.stacking()) c->attach(nullptr);
}

void Window::createViews() {
    // Qt stacks a later child above an earlier one, so the widgets are made bottom first; a
    // child control goes into its parent's widget, made before it.
    for (Control* c : form_.creationOrder(Form::Stack::BottomFirst)) {
        QWidget* parent = c->parent() ? widgetOf(*c->parent()) : this;
        if (isPainted(c->kind())) {
            // A painted child goes on its box's surface, which paints it.
            auto* box = dynamic_cast<BoxWidget*>(parent);
            auto view =
                std::make_unique<PaintedView>(*c, box ? *static_cast<QWidget*>(box) : *this);
            if (box)
                box->addPainted(view.get());
            else
                painted_.push_back(view.get());
            views_.push_back(std::move(view));
            continue;
        }
        const bool plainBox =
            c->kind() == Kind::Picture && static_cast<PictureBox*>(c)->look().picture.empty();
        std::unique_ptr<WidgetView> view = plainBox
                                               ? makeBoxView(*static_cast<PictureBox*>(c), parent)
                                               : makeWidgetView(*c, parent);
        if (view)
            widgets_[c] = view->widget();
        views_.push_back(std::move(view));
    }
    QWidget* previous = nullptr;
    for (Control* c : form_.tabOrder()) {
        QWidget* w = widgetOf(*c);
        if (previous && w)
            QWidget::setTabOrder(previous, w);
        if (w)
            previous = w;
    }
}

QWidget* Window::widgetOf(const Control& c) const {
    const auto it = widgets_.find(&c);
    return it == widgets_.end() ? nullptr : it->second;
}

void Window::start() {
    if (form_.onLoad)
        form_.onLoad();
    keepWithinMinimum(width());
    move(centredFrame(size(), workArea()).topLeft());
    show();
    // Where the frame is already known, centre the window with it.
    if (frameGeometry().size() != size())
        move(centredFrame(frameGeometry().size(), workArea()).topLeft());
    activateWindow();
    if (const Control* first = form_.firstFocusable())
        if (QWidget* w = widgetOf(*first))
            w->setFocus(Qt::TabFocusReason);
}

void Window::sync() {
    if (backgroundPicture_ != form_.picture())
        update();
}

// The outer width the program sets, with the window kept centred where it was and whole on
// the screen's work area. A maximised window is restored first: its frame while maximised is
// not the one it gets back, and its height is the work area's.
void Window::setOuterWidth(int pixels) {
    // The margins first: once asked to restore, the window counts as normal at once while its
    // frame is still the maximised one until the window manager has restored it.
    const QMargins frame = normalFrame();
    const bool wasMaximised = isMaximized() || isFullScreen();
    if (wasMaximised)
        showNormal();
    const QRect area = workArea();
    QRect outer = (wasMaximised ? normalGeometry() : geometry()).marginsAdded(frame);
    const int frameHeight = frame.top() + frame.bottom();
    if (wasMaximised && outer.height() > area.height())
        outer.setHeight(std::max(minimumHeight() + frameHeight, area.height()));
    outer = placeFrame(outer, pixels, area);
    const QSize client(std::max(1, pixels - frame.left() - frame.right()),
                       outer.height() - frameHeight);
    keepWithinMinimum(client.width());
    // Placed by the client area: right after a restore Qt still measures the frame as it was.
    setGeometry(QRect(outer.topLeft() + QPoint(frame.left(), frame.top()), client));
}

// The window gets no narrower than the program has made it and no lower than the catalogue's
// client area, which holds the green band at the foot, so that the lesson's controls stay
// reachable; short of the work area's size.
void Window::keepWithinMinimum(int clientWidth) {
    const QSize room = workArea().size().shrunkBy(normalFrame());
    const QSize least(clientWidth, form_.look().clientHeight);
    setMinimumSize(least.boundedTo(room).expandedTo(QSize(1, 1)));
}

QRect Window::workArea() const {
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect(0, 0, 1 << 20, 1 << 20);
}

// The frame's margins as last seen while the window was neither maximised nor full screen.
QMargins Window::normalFrame() {
    if (isVisible() && !isMaximized() && !isFullScreen() && !isMinimized()) {
        const QRect outer = frameGeometry(), client = geometry();
        normalFrame_ = QMargins(client.left() - outer.left(), client.top() - outer.top(),
                                outer.right() - client.right(), outer.bottom() - client.bottom());
    }
    return normalFrame_;
}

// What is not dirty already shows as it is, so drawing the pending updates now brings the whole
// window and its controls up to date before this returns, at the cost of what changed only.
void Window::repaintNow() {
    QCoreApplication::sendPostedEvents(this, QEvent::UpdateRequest);
}

// Qt 6.4, Debian 12's, has no message that a screen reader says of its own accord: the desktop
// says nothing, and a reader finds the read-outs' values where they are.
void Window::announce(const std::string&) {}

void Window::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    const QRect dirty = event->rect();
    p.fillRect(dirty, qColor(form_.look().back));
    if (backgroundPicture_ != form_.picture() ||
        (!background_.isNull() && background_.devicePixelRatio() != devicePixelRatioF())) {
        backgroundPicture_ = form_.picture();
        background_ = renderPicture(backgroundPicture_, devicePixelRatioF());
    }
    if (!background_.isNull())
        p.drawImage(QPointF(0, 0), background_);
    for (const PaintedView* view : painted_) view->paint(p, event->region());
}

void Window::closeEvent(QCloseEvent*) {
    // A run may be pumping in a loop of its own: nothing may go on without the window.
    EndProgram();
}

}  // namespace screen
