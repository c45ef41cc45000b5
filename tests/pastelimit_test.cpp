// SPDX-License-Identifier: MIT
// Pasting over and over into the speed box or a text box: what the box keeps for undo stays
// bounded, while undo still takes back the recent small edits.
#include <gtest/gtest.h>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <string>

#include "fixture.h"
#include "screen/qt/undolimit.h"

namespace {

struct EditCase {
    const char* name;
    std::function<QLineEdit*(Lesson&)> editor;  // shows the box, returns its edit line
    std::function<std::string(Form1&)> modelText;
};

void PrintTo(const EditCase& c, std::ostream* os) {
    *os << c.name;
}

QLineEdit* speedEditor(Lesson& l) {
    return static_cast<QComboBox*>(l.widget(l.form().Combo1))->lineEdit();
}

QLineEdit* timeReadout(Lesson& l) {
    l.click(l.form().Check2);
    return static_cast<QLineEdit*>(l.widget(l.form().Text4));
}

// Undoes until nothing is left to undo; how many steps that took.
int undoSteps(QLineEdit* edit) {
    int steps = 0;
    while (edit->isUndoAvailable() && steps < 10000) {
        edit->undo();
        ++steps;
    }
    return steps;
}

class PastedOver : public ::testing::TestWithParam<EditCase> {};

// Forty pastes of a 32 KB text, each over the whole text as the user selects it: the history
// holds no more than the limit's worth of them; the box shows the last paste with the cursor
// after it.
TEST_P(PastedOver, KeepsABoundedHistory) {
    const EditCase& c = GetParam();
    Lesson lesson;
    lesson.start();
    QLineEdit* edit = c.editor(lesson);
    edit->setFocus();
    QString text(32 * 1024, QChar('7'));
    for (int i = 0; i < 40; ++i) {
        text[i] = QChar('a' + i % 26);
        QGuiApplication::clipboard()->setText(text);
        lesson.key(Qt::Key_A, Qt::ControlModifier);
        lesson.key(Qt::Key_V, Qt::ControlModifier);
        QCoreApplication::processEvents();
    }
    const QString shown = text.left(edit->maxLength());
    EXPECT_EQ(edit->text(), shown);
    EXPECT_EQ(c.modelText(lesson.form()), shown.toStdString());
    EXPECT_EQ(edit->cursorPosition(), shown.size());
    // A paste over a full box records about twice its length.
    const int pastesKept = screen::kUndoLimit / shown.size() / 2 + 1;
    EXPECT_LE(undoSteps(edit), pastesKept);
}

// A few typed characters after a paste are undone one by one, and the program sees each undo.
TEST_P(PastedOver, StillUndoesTheRecentTyping) {
    const EditCase& c = GetParam();
    Lesson lesson;
    lesson.start();
    QLineEdit* edit = c.editor(lesson);
    edit->setFocus();
    QGuiApplication::clipboard()->setText(QString(32 * 1024, QChar('9')));
    for (int i = 0; i < 3; ++i) {
        lesson.key(Qt::Key_A, Qt::ControlModifier);
        lesson.key(Qt::Key_V, Qt::ControlModifier);
        QCoreApplication::processEvents();
    }
    // Typed at once, with no turn of the event loop in between.
    lesson.key(Qt::Key_A, Qt::ControlModifier);
    lesson.type("40");
    lesson.key(Qt::Key_Backspace);
    lesson.type("5");
    EXPECT_EQ(edit->text(), "45");
    lesson.key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), "4");
    EXPECT_EQ(c.modelText(lesson.form()), "4");
}

INSTANTIATE_TEST_SUITE_P(Boxes, PastedOver,
                         ::testing::Values(EditCase{"SpeedBox", speedEditor,
                                                    [](Form1& f) { return f.Combo1.text(); }},
                                           EditCase{"TimeReadout", timeReadout,
                                                    [](Form1& f) { return f.Text4.text(); }}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
