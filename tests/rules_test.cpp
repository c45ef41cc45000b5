// SPDX-License-Identifier: MIT
// The rules the toolkit keeps for every backend, on a small form of the test's own: who can be
// clicked or focused, where the focus goes, the order in which views are made, how far a text
// too wide for its box is narrowed, and the key codes of characters and function keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/backend.h"
#include "screen/builder.h"
#include "screen/controls.h"

namespace {

using screen::Control;
using screen::Kind;

// A button, a label, a check box and a picture box holding a text box that holds nothing; the
// tab order leaves the label out, as a form's does.
struct SmallForm : screen::Form {
    screen::CommandButton button;
    screen::Label label;
    screen::CheckBox check;
    screen::PictureBox box;
    screen::TextBox text;

    SmallForm() {
        screen::Builder b(*this);
        b.place(*this, "small", 0, 0, 400, 300);
        b.place(button, "button", 10, 10, 80, 30);
        b.place(label, "label", 10, 50, 80, 20);
        b.place(check, "check", 10, 80, 80, 20);
        b.place(box, "box", 100, 10, 200, 200);
        b.place(text, "text", 10, 10, 80, 25, &box);
        // The child is listed above its parent, as a form may stack it.
        b.order({&text, &button, &label, &check, &box}, {&button, &check, &text, &box});
    }
};

std::vector<std::string> names(const std::vector<Control*>& controls) {
    std::vector<std::string> out;
    for (const Control* c : controls) out.push_back(c->name());
    return out;
}

TEST(Reachable, OnlyAShownEnabledWindowedControlWithShownEnabledParents) {
    struct Row {
        const char* what;
        void (*change)(SmallForm&);
        bool button, text;
    };
    const Row rows[] = {
        {"as built", [](SmallForm&) {}, true, true},
        {"button hidden", [](SmallForm& f) { f.button.setVisible(false); }, false, true},
        {"button disabled", [](SmallForm& f) { f.button.setEnabled(false); }, false, true},
        {"text's parent hidden", [](SmallForm& f) { f.box.setVisible(false); }, true, false},
        {"text's parent disabled", [](SmallForm& f) { f.box.setEnabled(false); }, true, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        SmallForm f;
        r.change(f);
        EXPECT_EQ(f.button.reachable(), r.button);
        EXPECT_EQ(f.text.reachable(), r.text);
        EXPECT_FALSE(f.label.reachable()) << "a painted label never takes input";
    }
}

TEST(Focus, GoesToTheNextReachableControlOfTheTabOrderRoundItsEnd) {
    SmallForm f;
    EXPECT_EQ(f.firstFocusable(), &f.button);
    EXPECT_EQ(f.nextFocusable(&f.button, true), &f.check);
    EXPECT_EQ(f.nextFocusable(&f.box, true), &f.button);
    EXPECT_EQ(f.nextFocusable(&f.button, false), &f.box);
    // From a control outside the order (none, or the label): the first, or backward the last.
    EXPECT_EQ(f.nextFocusable(&f.label, true), &f.button);
    EXPECT_EQ(f.nextFocusable(nullptr, false), &f.box);

    f.check.setEnabled(false);
    f.box.setVisible(false);  // takes its text box with it
    EXPECT_EQ(f.nextFocusable(&f.button, true), &f.button) << "the only one left";
    f.button.setVisible(false);
    EXPECT_EQ(f.firstFocusable(), nullptr);
    EXPECT_EQ(f.nextFocusable(&f.button, true), nullptr);
}

TEST(CreationOrder, PutsEveryParentBeforeItsChildrenAndOtherwiseFollowsTheStacking) {
    SmallForm f;
    EXPECT_EQ(names(f.creationOrder(screen::Form::Stack::TopmostFirst)),
              (std::vector<std::string>{"button", "label", "check", "box", "text"}));
    EXPECT_EQ(names(f.creationOrder(screen::Form::Stack::BottomFirst)),
              (std::vector<std::string>{"box", "check", "label", "button", "text"}));
}

TEST(CreationOrder, PutsAGrandchildAfterItsParent) {
    SmallForm f;
    screen::PictureBox inner;
    screen::Builder b(f);
    b.place(inner, "inner", 0, 0, 50, 50, &f.box);
    b.place(f.text, "text", 0, 0, 40, 20, &inner);
    b.order({&f.text, &inner, &f.box}, {});
    EXPECT_EQ(names(f.creationOrder(screen::Form::Stack::TopmostFirst)),
              (std::vector<std::string>{"box", "inner", "text"}));
}

TEST(StretchToFit, NarrowsATextTooWideForItsBoxNoFurtherThanItsKindAllows) {
    struct Row {
        Kind kind;
        double needed, room, stretch;
    };
    const Row rows[] = {
        {Kind::Text, 60, 73, 100},    {Kind::Text, 73, 73, 100},  {Kind::Text, 80, 72, 90},
        {Kind::Text, 100, 61, 61},    {Kind::Text, 100, 30, 60},  {Kind::Text, 100, 0, 100},
        {Kind::Label, 80, 79, 98.75}, {Kind::Label, 100, 51, 51}, {Kind::Label, 100, 20, 50},
        {Kind::Label, 100, -3, 100},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << (r.kind == Kind::Text ? "text" : "label") << " needs "
                                        << r.needed << " in " << r.room);
        EXPECT_DOUBLE_EQ(screen::stretchToFit(r.kind, r.needed, r.room), r.stretch);
    }
}

TEST(KeyCodes, LettersAndDigitsHaveTheirUpperCaseCodesAndFunctionKeysTheirOwn) {
    namespace key = screen::backend::key;
    struct Row {
        char32_t c;
        int code;
    };
    const Row characters[] = {{U'a', 65}, {U'z', 90}, {U'A', 65}, {U'Z', 90}, {U'0', 48},
                              {U'9', 57}, {U'%', 0},  {U'\'', 0}, {U'@', 0},  {U'[', 0},
                              {U'`', 0},  {U'{', 0},  {U'/', 0},  {U':', 0},  {U'２', 0}};
    for (const Row& r : characters) {
        SCOPED_TRACE(static_cast<unsigned>(r.c));
        EXPECT_EQ(key::ofCharacter(r.c), r.code);
    }
    EXPECT_EQ(key::ofFunctionKey(1), 112);
    EXPECT_EQ(key::ofFunctionKey(12), 123);
    EXPECT_EQ(key::ofFunctionKey(0), 0);
    EXPECT_EQ(key::ofFunctionKey(13), 0);
}

}  // namespace
