// SPDX-License-Identifier: MIT
#include "screen/qt/speedcombo.h"

#include "screen/qt/undolimit.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionComboBox>

namespace screen {
namespace {

constexpr int kFrame = 1;         // the sunken frame, each side
constexpr int kButtonWidth = 11;  // the drop-down button, its left edge line included

// Lays the box out in the compact way for Qt's own hit tests and for the edit line's place;
// everything else is the application's style.
class CompactComboStyle : public QProxyStyle {
public:
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                         const QWidget* widget) const override {
        if (control != CC_ComboBox)
            return QProxyStyle::subControlRect(control, option, sub, widget);
        const QRect r = option->rect;
        const QRect button(r.right() - kFrame - kButtonWidth + 1, r.top() + kFrame, kButtonWidth,
                           r.height() - 2 * kFrame);
        switch (sub) {
            case SC_ComboBoxArrow:
                return button;
            case SC_ComboBoxEditField:
                return QRect(r.left() + kFrame, r.top() + kFrame, button.left() - r.left() - kFrame,
                             r.height() - 2 * kFrame);
            case SC_ComboBoxFrame:
                return r;
            default:
                return QProxyStyle::subControlRect(control, option, sub, widget);
        }
    }
};

}  // namespace

SpeedComboBox::SpeedComboBox(QWidget* parent) : QComboBox(parent) {
    auto* style = new CompactComboStyle;
    style->setParent(this);
    setStyle(style);
    setEditable(true);
    // The edit line's own 2-pixel margins each side are the room three digits need; the box
    // keeps one pixel of its frame around the text.
    lineEdit()->setTextMargins(-2, 0, -2, 0);
    lineEdit()->setFrame(false);
    limitUndoHistory(lineEdit());
    view()->installEventFilter(this);
}

QRect SpeedComboBox::textArea() const {
    return lineEdit()->geometry();
}

void SpeedComboBox::showPopup() {
    QComboBox::showPopup();
    // Qt opens the list on the last entry chosen; the user expects the one the box shows.
    const int row = findText(currentText(), Qt::MatchExactly);
    QAbstractItemView* list = view();
    list->selectionModel()->clear();
    list->setCurrentIndex(row >= 0 ? model()->index(row, modelColumn()) : QModelIndex());
}

// Return in the list with no entry chosen closes it and keeps the text; Qt would leave the
// list open.
bool SpeedComboBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !view()->currentIndex().isValid()) {
            hidePopup();
            return true;
        }
    }
    return QComboBox::eventFilter(watched, event);
}

void SpeedComboBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = rect();
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QRect button =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this);
    p.fillRect(r, palette().color(QPalette::Base));
    // The frame: darker above and left, lighter below and right; in the highlight colour while
    // the box has the focus, so that it shows where the keyboard is.
    const bool focus = hasFocus();
    const QColor dark =
        focus ? palette().color(QPalette::Highlight).darker(200) : QColor(128, 128, 128);
    const QColor light = focus ? dark : QColor(224, 224, 224);
    p.setPen(dark);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(light);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    // The drop-down button: a face with a line on its left and a small arrow.
    p.fillRect(button, palette().color(QPalette::Button));
    p.setPen(QColor(160, 160, 160));
    p.drawLine(button.topLeft(), button.bottomLeft());
    const QColor arrow =
        isEnabled() ? palette().color(QPalette::ButtonText) : QColor(160, 160, 160);
    const int cx = button.left() + (button.width() + 1) / 2, cy = button.center().y() + 1;
    p.setPen(Qt::NoPen);
    p.setBrush(arrow);
    const QPoint tip[] = {{cx - 3, cy - 2}, {cx + 3, cy - 2}, {cx, cy + 1}};
    p.drawPolygon(tip, 3);
}

}  // namespace screen
