// SPDX-License-Identifier: MIT
#include "screen/qt/widgetviews.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionButton>
#include <memory>

#include "screen/qt/accessibility.h"
#include "screen/qt/colour.h"
#include "screen/qt/fonts.h"
#include "screen/qt/pictures.h"
#include "screen/qt/readoutedit.h"
#include "screen/qt/speedcombo.h"
#include "screen/qt/undolimit.h"

namespace screen {
namespace {

QString qstr(const std::string& s) {
    return QString::fromStdString(s);
}

// A command button in the graphical style: its face painted in its own colour, a raised bevel,
// the caption centred; greyed and etched when disabled.
class FaceButton : public QPushButton {
public:
    FaceButton(const CommandButton& model, QWidget* parent) : QPushButton(parent), model_(model) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const QRect r = rect();
        p.fillRect(r, qColor(model_.look().face));
        const bool down = isDown();
        const QColor light = down ? QColor(0, 0, 0) : QColor(255, 255, 255);
        const QColor dark = down ? QColor(255, 255, 255) : QColor(0, 0, 0);
        const QColor shade(128, 128, 128);
        p.setPen(light);
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(dark);
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
        if (!down) {
            p.setPen(shade);
            p.drawLine(r.left() + 1, r.bottom() - 1, r.right() - 1, r.bottom() - 1);
            p.drawLine(r.right() - 1, r.top() + 1, r.right() - 1, r.bottom() - 1);
        }
        p.setFont(font());
        const QRect textRect = down ? r.translated(1, 1) : r;
        const QString caption = text();
        if (isEnabled()) {
            p.setPen(palette().color(QPalette::Active, QPalette::ButtonText));
            p.drawText(textRect, Qt::AlignCenter, caption);
        } else {
            p.setPen(Qt::white);
            p.drawText(textRect.translated(1, 1), Qt::AlignCenter, caption);
            p.setPen(shade);
            p.drawText(textRect, Qt::AlignCenter, caption);
        }
        if (hasFocus()) {
            QPen dots(Qt::black, 1, Qt::DotLine);
            p.setPen(dots);
            p.drawRect(r.adjusted(3, 3, -4, -4));
        }
    }

    // Return on a focused button clicks it, as the space bar does.
    void keyPressEvent(QKeyEvent* event) override {
        const int key = event->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) &&
            event->modifiers() == Qt::NoModifier) {
            event->accept();
            if (!event->isAutoRepeat())
                click();
            return;
        }
        QPushButton::keyPressEvent(event);
    }

private:
    const CommandButton& model_;
};

class ButtonView : public WidgetView {
public:
    ButtonView(CommandButton& model, QWidget* parent)
        : WidgetView(model, new FaceButton(model, parent)), model_(model) {
        auto* button = static_cast<QPushButton*>(widget_);
        button->setFont(fontFor(model.look().font));
        button->setAutoDefault(false);
        QObject::connect(button, &QPushButton::clicked, [this] { model_.click(); });
    }

protected:
    void syncContent() override {
        auto* button = static_cast<QPushButton*>(widget_);
        const QString caption = qstr(model_.caption());
        if (button->text() != caption)
            button->setText(caption);
    }

private:
    CommandButton& model_;
};

// A check box on its own background colour, whatever the style would fill it with.
class ColouredCheckBox : public QCheckBox {
public:
    ColouredCheckBox(const CheckBox& model, QWidget* parent) : QCheckBox(parent), model_(model) {}

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter(this).fillRect(rect(), qColor(model_.look().back));
        QCheckBox::paintEvent(event);
        if (!hasFocus())
            return;
        // The style's own mark is barely seen on the green band: a dotted rectangle round
        // the caption in the caption's colour, whenever the box has the focus.
        QStyleOptionButton option;
        initStyleOption(&option);
        const QRect around = style()
                                 ->subElementRect(QStyle::SE_CheckBoxFocusRect, &option, this)
                                 .intersected(rect().adjusted(0, 0, -1, -1));
        QPainter p(this);
        p.setPen(QPen(qColor(model_.look().fore), 1, Qt::DotLine));
        p.drawRect(around);
    }

private:
    const CheckBox& model_;
};

class CheckView : public WidgetView {
public:
    CheckView(CheckBox& model, QWidget* parent)
        : WidgetView(model, new ColouredCheckBox(model, parent)), model_(model) {
        auto* box = static_cast<QCheckBox*>(widget_);
        box->setText(qstr(model.look().caption));
        box->setFont(fontFor(model.look().font));
        QPalette pal = box->palette();
        pal.setColor(QPalette::WindowText, qColor(model.look().fore));
        pal.setColor(QPalette::Disabled, QPalette::WindowText, QColor(192, 192, 192));
        box->setPalette(pal);
        // Qt has already toggled its own state; the model toggles, then raises Click.
        QObject::connect(box, &QCheckBox::clicked, [this] { model_.userToggle(); });
    }

protected:
    void syncContent() override {
        auto* box = static_cast<QCheckBox*>(widget_);
        const bool ticked = model_.value() != 0;
        if (box->isChecked() != ticked) {
            QSignalBlocker quiet(box);
            box->setChecked(ticked);
        }
    }

private:
    CheckBox& model_;
};

class TextView : public WidgetView {
public:
    TextView(TextBox& model, QWidget* parent)
        : WidgetView(model, new ReadoutEdit(parent)), model_(model) {
        auto* edit = static_cast<ReadoutEdit*>(widget_);
        font_ = fontFor(model.look().font);
        edit->setFont(font_);
        edit->setAlignment((model.look().alignRight ? Qt::AlignRight : Qt::AlignLeft) |
                           Qt::AlignVCenter);
        if (!model.look().systemBack) {
            QPalette pal = edit->palette();
            pal.setColor(QPalette::Base, qColor(model.look().back));
            edit->setPalette(pal);
        }
        limitUndoHistory(edit);
        QObject::connect(edit, &QLineEdit::textEdited,
                         [this](const QString& t) { model_.userEdited(t.toStdString()); });
    }

protected:
    void syncContent() override {
        auto* edit = static_cast<ReadoutEdit*>(widget_);
        const QString text = qstr(model_.text());
        if (edit->shownText() == text)
            return;
        fitText(edit, text);
        edit->showText(text);
    }

private:
    // A read-out such as " 21.0分" is wider than its box in some faces; the text is narrowed
    // until it fits, so no digit is cut off. The leading blank may go.
    void fitText(ReadoutEdit* edit, const QString& text) {
        const int frame = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit);
        const int room = edit->width() - 2 * frame - 4;  // QLineEdit keeps 2 px each side
        const int needed = edit->advanceOf(text.trimmed(), font_);
        QFont font = font_;
        if (const double stretch = stretchToFit(Kind::Text, needed, room); stretch < 100)
            font.setStretch(static_cast<int>(stretch));
        if (edit->font() != font)
            edit->setFont(font);
    }

    TextBox& model_;
    QFont font_;
};

class ComboView : public WidgetView {
public:
    ComboView(ComboBox& model, QWidget* parent)
        : WidgetView(model, new SpeedComboBox(parent)), model_(model) {
        auto* combo = static_cast<QComboBox*>(widget_);
        // No completion: "0" typed must stay "0", not become the list's "01".
        combo->setCompleter(nullptr);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setFont(fontFor(model.look().font));
        for (const auto& item : model.look().items) combo->addItem(qstr(item));
        QObject::connect(combo, &QComboBox::editTextChanged,
                         [this](const QString& t) { model_.userEdited(t.toStdString()); });
    }

protected:
    void syncContent() override {
        auto* combo = static_cast<QComboBox*>(widget_);
        const QString text = qstr(model_.text());
        if (combo->currentText() != text) {
            QSignalBlocker quiet(combo);
            combo->setEditText(text);
        }
    }

private:
    ComboBox& model_;
};

// Draws its picture unscaled from the top-left corner over the platform's window colour.
class PictureWidget : public QWidget {
public:
    PictureWidget(Picture picture, QWidget* parent) : QWidget(parent), picture_(picture) {
        // The picture covers the whole box (the strip's is wider than it): nothing behind it
        // needs drawing, and Qt can move a figure by copying it.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    // Each rectangle of the area to draw is copied on its own, with a clip of just that
    // rectangle: under a clip of several rectangles Qt blends the picture span by span and
    // hands large blends to its thread pool, on every step of a run.
    void paintEvent(QPaintEvent* event) override {
        const qreal ratio = devicePixelRatioF();
        if (image_.isNull() || image_.devicePixelRatio() != ratio)
            image_ = renderPicture(picture_, ratio);
        QPainter p(this);
        for (const QRect& r : event->region()) {
            p.setClipRect(r);
            p.drawImage(QPointF(0, 0), image_);
        }
        p.setClipping(false);
        if (hasFocus())
            drawFocusMark(p);
    }

private:
    // A picture can hold any colour: a ring of alternating white and black dashes shows on
    // all of them.
    void drawFocusMark(QPainter& p) const {
        const QRect ring = rect().adjusted(0, 0, -1, -1);
        p.setPen(QPen(Qt::white, 1));
        p.drawRect(ring);
        QPen dashes(Qt::black, 1, Qt::CustomDashLine);
        dashes.setDashPattern({2, 2});
        p.setPen(dashes);
        p.drawRect(ring);
    }

    Picture picture_;
    QImage image_;
};

}  // namespace

WidgetView::WidgetView(Control& control, QWidget* widget) : control_(control), widget_(widget) {
    widget_->setObjectName(QString::fromStdString(control.name()));
    describeForScreenReaders(control_, widget_);
    described_ = control_.spoken();
    control_.attach(this);
}

void WidgetView::sync() {
    const QRect place(qRound(control_.left()), qRound(control_.top()), qRound(control_.width()),
                      qRound(control_.height()));
    if (widget_->geometry() != place)
        widget_->setGeometry(place);
    if (widget_->isEnabled() != control_.enabled())
        widget_->setEnabled(control_.enabled());
    syncContent();
    if (!(described_ == control_.spoken())) {
        describeForScreenReaders(control_, widget_);
        described_ = control_.spoken();
    }
    if (widget_->isHidden() == control_.visible())
        widget_->setHidden(!control_.visible());
}

// Not before the window shows: Qt would hand the focus over once it does.
void WidgetView::takeFocus() {
    if (control_.reachable() && widget_->isVisible())
        widget_->setFocus(Qt::OtherFocusReason);
}

std::unique_ptr<WidgetView> makeWidgetView(Control& control, QWidget* parent) {
    std::unique_ptr<WidgetView> view;
    switch (control.kind()) {
        case Kind::Button:
            view = std::make_unique<ButtonView>(static_cast<CommandButton&>(control), parent);
            break;
        case Kind::Check:
            view = std::make_unique<CheckView>(static_cast<CheckBox&>(control), parent);
            break;
        case Kind::Text:
            view = std::make_unique<TextView>(static_cast<TextBox&>(control), parent);
            break;
        case Kind::Combo:
            view = std::make_unique<ComboView>(static_cast<ComboBox&>(control), parent);
            break;
        case Kind::Picture: {
            auto& box = static_cast<PictureBox&>(control);
            view = std::make_unique<WidgetView>(box, new PictureWidget(box.look().picture, parent));
            break;
        }
        default:
            return nullptr;
    }
    view->sync();
    return view;
}

}  // namespace screen
