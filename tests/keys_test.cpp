// SPDX-License-Identifier: MIT
// Key preview: the form's KeyDown sees each key pressed in the window once, with the platform's
// key code, before the focused control, which still gets the key.
#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "fixture.h"
#include "hooks.h"
#include "named.h"
#include "screen/qt/keycodes.h"

namespace {

constexpr std::int16_t kLeft = 37, kRight = 39;

// Records the key codes the form's KeyDown receives, then passes them to the form's own
// handler when `forward` is set.
struct KeyLog {
    KeyLog(Form1& form, bool forward)
        : hook(form.onKeyDown,
               [this, forward](const auto& keyDown, std::int16_t code, std::int16_t shift) {
                   codes.push_back(code);
                   if (forward)
                       keyDown(code, shift);
               }) {}
    std::vector<std::int16_t> codes;
    Hook<std::int16_t, std::int16_t> hook;
};

QLineEdit* editorOf(QWidget* w) {
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return combo->lineEdit();
    return qobject_cast<QLineEdit*>(w);
}

}  // namespace

// --- Arrow keys with the focus on an editor ------------------------------------------------

struct EditorCase {
    const char* name;
    std::function<screen::Control&(Lesson&)> prepare;  // shows the control, returns it
    int cursorAt;                                      // where the cursor starts
    int afterLeft, afterRight;
};

void PrintTo(const EditorCase& e, std::ostream* os) {
    *os << e.name;
}

class ArrowKeysInAnEditor : public ::testing::TestWithParam<EditorCase> {};

TEST_P(ArrowKeysInAnEditor, ReachKeyDownOnceAndThenMoveTheCursor) {
    const EditorCase& e = GetParam();
    Lesson lesson;
    lesson.start();
    screen::Control& c = e.prepare(lesson);
    KeyLog log(lesson.form(), false);
    c.setFocus();
    QLineEdit* editor = editorOf(lesson.widget(c));
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->hasFocus());
    editor->setCursorPosition(e.cursorAt);

    lesson.key(Qt::Key_Left);
    EXPECT_EQ(log.codes, std::vector<std::int16_t>{kLeft});
    EXPECT_EQ(editor->cursorPosition(), e.afterLeft);

    lesson.key(Qt::Key_Right);
    EXPECT_EQ(log.codes, (std::vector<std::int16_t>{kLeft, kRight}));
    EXPECT_EQ(editor->cursorPosition(), e.afterRight);
}

INSTANTIATE_TEST_SUITE_P(
    Editors, ArrowKeysInAnEditor,
    ::testing::Values(EditorCase{"SpeedBox",
                                 [](Lesson& l) -> screen::Control& { return l.form().Combo1; }, 2,
                                 1, 2},
                      EditorCase{"TimeReadout",
                                 [](Lesson& l) -> screen::Control& {
                                     l.click(l.form().Check2);
                                     l.form().Text4.setText("abc");
                                     return l.form().Text4;
                                 },
                                 3, 2, 3},
                      // At the start of the text the editor ignores the left arrow and it travels
                      // up through the editor's parents: KeyDown must still see it once.
                      EditorCase{"TimeReadoutAtItsStart",
                                 [](Lesson& l) -> screen::Control& {
                                     l.click(l.form().Check2);
                                     l.form().Text5.setText("xy");
                                     return l.form().Text5;
                                 },
                                 0, 0, 1},
                      EditorCase{"FocusHolderInsideTheStrip",
                                 [](Lesson& l) -> screen::Control& { return l.form().Text1; }, 5, 4,
                                 5}),
    byName);

// A button turns the arrow keys into focus moves: the key still reaches it.
TEST(ArrowKeysOnAButton, ReachKeyDownOnceAndThenMoveTheFocus) {
    Lesson lesson;
    lesson.start();
    Form1& f = lesson.form();
    KeyLog log(f, false);
    f.Command1.setFocus();
    ASSERT_EQ(QApplication::focusWidget(), lesson.widget(f.Command1));

    lesson.key(Qt::Key_Left);
    EXPECT_EQ(log.codes, std::vector<std::int16_t>{kLeft});
    EXPECT_EQ(QApplication::focusWidget(), lesson.widget(f.end)) << "the button did not get it";

    lesson.key(Qt::Key_Right);
    EXPECT_EQ(log.codes, (std::vector<std::int16_t>{kLeft, kRight}));
    EXPECT_EQ(QApplication::focusWidget(), lesson.widget(f.Command1));
}

// With the speed box's list dropped down the keys go to the list, a window of its own that
// belongs to the combo box: KeyDown must still see them once.
TEST(ArrowKeysInTheSpeedBoxList, ReachKeyDownOnce) {
    Lesson lesson;
    lesson.start();
    Form1& f = lesson.form();
    KeyLog log(f, false);
    f.Combo1.setFocus();
    static_cast<QComboBox*>(lesson.widget(f.Combo1))->showPopup();
    QCoreApplication::processEvents();
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);

    lesson.key(Qt::Key_Right);
    lesson.key(Qt::Key_Left);
    EXPECT_EQ(log.codes, (std::vector<std::int16_t>{kRight, kLeft}));
}

// "%" and "'" have Qt codes equal to the arrow keys' platform codes; typed as text they must
// neither step the walk nor be lost.
class TypedCharacters : public ::testing::TestWithParam<const char*> {};

TEST_P(TypedCharacters, AreNotArrowKeysAndReachTheText) {
    Lesson lesson;
    lesson.start();
    Form1& f = lesson.form();
    lesson.click(f.Check2);
    KeyLog log(f, true);
    const std::string name = GetParam();
    screen::Control& c = name == "Combo1" ? static_cast<screen::Control&>(f.Combo1) : f.Text4;
    c.setFocus();
    QLineEdit* editor = editorOf(lesson.widget(c));
    ASSERT_TRUE(editor && editor->hasFocus());
    const QString before = editor->text();
    editor->end(false);

    lesson.type("%'%");
    EXPECT_EQ(editor->text(), before + "%'%");
    const std::string model = name == "Combo1" ? f.Combo1.text() : f.Text4.text();
    EXPECT_EQ(model, before.toStdString() + "%'%");
    for (std::int16_t code : log.codes) {
        EXPECT_NE(code, kLeft);
        EXPECT_NE(code, kRight);
    }
    EXPECT_EQ(f.StepDelta, 0);
    EXPECT_FALSE(f.Command5.enabled());
    EXPECT_FALSE(f.Command6.enabled());
}

INSTANTIATE_TEST_SUITE_P(Editors, TypedCharacters, ::testing::Values("Combo1", "Text4"),
                         [](const auto& info) { return std::string(info.param); });

// --- Qt key to platform key code -----------------------------------------------------------

TEST(VirtualKeyCode, MapsQtKeysToThePlatformsCodes) {
    const struct {
        int qtKey;
        std::int16_t code;
    } rows[] = {
        {Qt::Key_Left, 37},   {Qt::Key_Right, 39},  {Qt::Key_Up, 38},        {Qt::Key_Down, 40},
        {Qt::Key_Space, 32},  {Qt::Key_Return, 13}, {Qt::Key_Enter, 13},     {Qt::Key_Tab, 9},
        {Qt::Key_Escape, 27}, {Qt::Key_A, 65},      {Qt::Key_Z, 90},         {Qt::Key_0, 48},
        {Qt::Key_F1, 112},    {Qt::Key_Percent, 0}, {Qt::Key_Apostrophe, 0}, {Qt::Key_Shift, 16},
        {Qt::Key_Exclam, 0},  {Qt::Key_unknown, 0},
    };
    for (const auto& r : rows)
        EXPECT_EQ(screen::virtualKeyCode(r.qtKey), r.code) << "Qt key 0x" << std::hex << r.qtKey;
}
