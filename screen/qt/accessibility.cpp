#include "screen/qt/accessibility.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>

namespace screen {
namespace {

// A row per windowed control; an empty name leaves the caption, which Qt reads itself.
struct SpokenRow {
    const char* control;
    const char* name;
    const char* description;
};

const SpokenRow kSpoken[] = {
    {"syoki", "", "授業の画面を初めの状態にします"},
    {"end", "", "プログラムを終了します"},
    {"Command1", "", "ＡさんとＢさんが歩くようすを自動で動かします"},
    {"Command2", "", "手動で動かします。←と→のボタンか矢印キーで進めたり戻したりします"},
    {"Command5", "", "手動のとき、0.2分戻ります"},
    {"Command6", "", "手動のとき、0.2分進みます"},
    {"Check1", "", "ＡさんとＢさんを別々の線の上に表示します"},
    {"Check3", "", "線分図に道のりの線と、歩いた距離を表示します"},
    {"Check2", "", "ＡさんとＢさんが歩いた時間を表示します"},
    {"Text2", "Ａさんの距離", "Ａさんが歩いた道のり"},
    {"Text3", "Ｂさんの距離", "Ｂさんが歩いた道のり"},
    {"Text4", "Ａさんの時間", "Ａさんが歩いた時間"},
    {"Text5", "Ｂさんの時間", "Ｂさんが歩いた時間"},
    {"Text1", "手動の操作", "←キーで戻り、→キーで進みます"},
    {"Combo1", "表示速度", "自動のとき、１歩ごとに待つ時間（ミリ秒）"},
    {"Picture1", "キャンプ場から湖までの道", "左にキャンプ場、右に湖"},
    {"Picture2", "Ａさん", "分速60mで歩きます"},
    {"Picture3", "Ｂさん", "３分後に分速70mで追いかけます"},
};

const SpokenRow* rowOf(const std::string& control) {
    for (const auto& row : kSpoken)
        if (control == row.control)
            return &row;
    return nullptr;
}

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
    const SpokenRow* row = rowOf(control.name());
    if (!row)
        return;
    // Before anything asks for the widget's interface, which Qt then keeps.
    if (control.kind() == Kind::Picture || control.kind() == Kind::Combo)
        widget->setProperty("catchupDescribed", true);
    if (*row->name)
        widget->setAccessibleName(QString::fromUtf8(row->name));
    widget->setAccessibleDescription(QString::fromUtf8(row->description));
}

}  // namespace screen
