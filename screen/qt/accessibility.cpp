// SPDX-License-Identifier: MIT
#include "screen/qt/accessibility.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>

namespace screen {
namespace {

// On X11 Qt names a combo box by its text and leaves its label to a relation; the speed box's
// caption is painted, so the box says its own name and gives its text as the value.
class SpeedBoxInterface : public QAccessibleWidget {
public:
    explicit SpeedBoxInterface(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return box()->currentText();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = box()->isEditable();
        s.expandable = true;
        s.expanded = box()->view()->isVisible();
        return s;
    }
    QStringList actionNames() const override {
        return QStringList(showMenuAction()) << QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (action == showMenuAction())
            box()->showPopup();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    QComboBox* box() const { return static_cast<QComboBox*>(widget()); }
};

// The picture boxes are plain widgets, which Qt reports as a client area; a reader should
// announce them as pictures. The speed box needs its name kept.
QAccessibleInterface* interfaceFor(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget || !widget->property("catchupDescribed").toBool())
        return nullptr;
    if (className == QLatin1String("QComboBox"))
        return new SpeedBoxInterface(static_cast<QComboBox*>(widget));
    if (className == QLatin1String("QWidget"))
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    return nullptr;
}

}  // namespace

void describeForScreenReaders(const Control& control, QWidget* widget) {
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(interfaceFor);
        return true;
    }();
    (void)factoryInstalled;
    const Spoken& spoken = control.spoken();
    if (spoken.empty())
        return;
    // Before anything asks for the widget's interface, which Qt then keeps.
    if (control.kind() == Kind::Picture || control.kind() == Kind::Combo)
        widget->setProperty("catchupDescribed", true);
    if (!spoken.name.empty())
        widget->setAccessibleName(QString::fromStdString(spoken.name));
    widget->setAccessibleDescription(QString::fromStdString(spoken.description));
}

}  // namespace screen
