// SPDX-License-Identifier: MIT
// The control catalogue: one table a control kind, one row a control, from which Form1 is built.
// Places are pixels of the form's client area (Text1: of Picture1); fonts are em heights in
// pixels.
#include <iterator>
#include <optional>
#include <vector>

#include "screen/builder.h"
#include "screen/form1.h"
#include "screen/spoken.h"

using namespace screen;

namespace {

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kGreen{0, 128, 0};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kCyan{0, 255, 255};
constexpr Rgb kYellow{255, 255, 0};
constexpr Rgb kOlive{192, 192, 0};
constexpr Rgb kButtonCyan{128, 255, 255};
constexpr Rgb kButtonGreen{128, 255, 128};
constexpr Rgb kButtonOrange{255, 192, 128};
constexpr Rgb kReadoutGreen{192, 255, 192};
constexpr Rgb kReadoutYellow{255, 255, 192};

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kPanelBack{255, 255, 236};
constexpr Rgb kMessageRed{176, 0, 0};
constexpr Rgb kLakeBlue{0, 70, 170};

struct ButtonRow {
    CommandButton Form1::*control;
    const char* name;
    const char* caption;
    float left, top, width, height;
    Rgb face;
    FontSpec font;
    PictureBox Form1::*parent = nullptr;
};

const ButtonRow kButtons[] = {
    {&Form1::syoki, "syoki", "初期画面", 312, 8, 105, 41, kButtonCyan, {19, true}},
    {&Form1::end, "end", "終了", 832, 8, 89, 41, kButtonCyan, {19, true}},
    {&Form1::Command1, "Command1", "自  動", 32, 432, 89, 41, kButtonGreen, {24, false}},
    {&Form1::Command2, "Command2", "手 動", 200, 432, 89, 33, kButtonOrange, {24, false}},
    {&Form1::Command5, "Command5", "←", 184, 472, 57, 41, kButtonOrange, {24, false}},
    {&Form1::Command6, "Command6", "→", 256, 472, 57, 41, kButtonOrange, {24, false}},
    {&Form1::Command7, "Command7", "数を変える", 708, 8, 117, 41, kButtonCyan, {19, true}},
    // In the set-up's panel.
    {&Form1::Command8,
     "Command8",
     "この数にする",
     12,
     346,
     132,
     38,
     kButtonGreen,
     {19, true},
     &Form1::Picture5},
    {&Form1::Command10,
     "Command10",
     "閉じる",
     156,
     346,
     132,
     38,
     kButtonCyan,
     {19, true},
     &Form1::Picture5},
    {&Form1::Command9,
     "Command9",
     "教科書の数にもどす",
     12,
     392,
     276,
     38,
     kButtonOrange,
     {19, true},
     &Form1::Picture5},
};

struct CheckRow {
    CheckBox Form1::*control;
    const char* name;
    const char* caption;
    float left, top, width, height;
};

// All on the green band: white caption, font 24, unticked.
const CheckRow kChecks[] = {
    {&Form1::Check1, "Check1", "ヒント１", 448, 460, 97, 25},
    {&Form1::Check3, "Check3", "ヒント２", 576, 464, 105, 17},
    {&Form1::Check2, "Check2", "時間", 752, 456, 81, 34},
    {&Form1::Check4, "Check4", "ヒント３", 328, 460, 97, 25},
};

struct TextRow {
    TextBox Form1::*control;
    const char* name;
    float left, top, width, height;
    bool systemBack;
    Rgb back;
    FontSpec font;
    bool alignRight;
    PictureBox Form1::*parent = nullptr;
};

const TextRow kTexts[] = {
    {&Form1::Text2, "Text2", 840, 440, 81, 30, false, kReadoutGreen, {21, true}, true},
    {&Form1::Text3, "Text3", 840, 480, 81, 30, false, kReadoutGreen, {21, true}, true},
    {&Form1::Text4, "Text4", 616, 8, 73, 33, false, kReadoutYellow, {24, false}, true},
    {&Form1::Text5, "Text5", 616, 48, 73, 33, false, kReadoutYellow, {24, false}, true},
    {&Form1::Text1, "Text1", 472, 192, 97, 25, true, kWhite, {0, false}, false, &Form1::Picture1},
    // The set-up's boxes, each under its caption.
    {&Form1::Text6, "Text6", 12, 34, 110, 32, false, kWhite, {21, false}, true, &Form1::Picture5},
    {&Form1::Text7, "Text7", 12, 118, 110, 32, false, kWhite, {21, false}, true, &Form1::Picture5},
    {&Form1::Text8, "Text8", 12, 202, 110, 32, false, kWhite, {21, false}, true, &Form1::Picture5},
    {&Form1::Text9, "Text9", 12, 286, 110, 32, false, kWhite, {21, false}, true, &Form1::Picture5},
};

struct PictureRow {
    PictureBox Form1::*control;
    const char* name;
    float left, top, width, height;
    const char* picture;  // the asset's name; none: a plain box
    std::optional<Rgb> back = {}, frame = {};
};

// The set-up's panel stands right of everything the lesson screen shows, in the room the
// window widens by while it is open. The lake's mark moves to where the lake falls on the road.
const PictureRow kPictures[] = {
    {&Form1::Picture1, "Picture1", 24, 80, 897, 161, "route"},
    {&Form1::Picture2, "Picture2", 67, 240, 29, 49, "walker-a"},
    {&Form1::Picture3, "Picture3", 67, 336, 29, 49, "walker-b"},
    {&Form1::Picture5, "Picture5", 944, 8, 300, 440, "", kPanelBack, kBlack},
    {&Form1::Picture6, "Picture6", 800, 84, 120, 154, ""},
};

struct LabelRow {
    Label Form1::*control;
    const char* name;
    const char* caption;
    float left, top, width, height;
    Rgb back;
    bool systemFore;
    Rgb fore;
    FontSpec font;
    PictureBox Form1::*parent = nullptr;
};

const LabelRow kLabels[] = {
    {&Form1::Label6,
     "Label6",
     "１次方程式の利用",
     8,
     8,
     284,
     37,
     kBlue,
     false,
     kWhite,
     {37, false}},
    {&Form1::Label3, "Label3", "表示速度", 16, 488, 76, 19, kGreen, false, kWhite, {19, false}},
    {&Form1::Label1, "Label1", "時間", 488, 32, 58, 29, kGreen, false, kWhite, {29, false}},
    {&Form1::Label2, "Label2", "Ａさん", 560, 16, 50, 19, kCyan, true, kWhite, {19, true}},
    {&Form1::Label11, "Label11", "Ｂさん", 560, 56, 51, 19, kYellow, true, kWhite, {19, true}},
    {&Form1::Label4, "Label4", "Ａさん", 8, 248, 50, 19, kGreen, false, kYellow, {19, true}},
    {&Form1::Label5, "Label5", "Ｂさん", 8, 328, 51, 19, kGreen, false, kCyan, {19, true}},
    // The set-up's captions and messages, which the lesson writes, and the lake mark's name.
    // One row a control, as above.
    // clang-format off
    {&Form1::Label7, "Label7", "", 12, 8, 276, 24, kPanelBack, false, kBlack, {19, true},
     &Form1::Picture5},
    {&Form1::Label12, "Label12", "", 12, 68, 276, 22, kPanelBack, false, kMessageRed, {18, false},
     &Form1::Picture5},
    {&Form1::Label8, "Label8", "", 12, 92, 276, 24, kPanelBack, false, kBlack, {19, true},
     &Form1::Picture5},
    {&Form1::Label13, "Label13", "", 12, 152, 276, 22, kPanelBack, false, kMessageRed, {18, false},
     &Form1::Picture5},
    {&Form1::Label9, "Label9", "", 12, 176, 276, 24, kPanelBack, false, kBlack, {19, true},
     &Form1::Picture5},
    {&Form1::Label14, "Label14", "", 12, 236, 276, 22, kPanelBack, false, kMessageRed, {18, false},
     &Form1::Picture5},
    {&Form1::Label10, "Label10", "", 12, 260, 276, 24, kPanelBack, false, kBlack, {19, true},
     &Form1::Picture5},
    {&Form1::Label15, "Label15", "", 12, 320, 276, 22, kPanelBack, false, kMessageRed, {18, false},
     &Form1::Picture5},
    {&Form1::Label16, "Label16", "", 2, 0, 116, 24, kWhite, false, kLakeBlue, {18, true},
     &Form1::Picture6},
    // clang-format on
};

struct LineRow {
    LineShape Form1::*control;
    const char* name;
    float x1, y1, x2, y2;
    float width;
    Rgb colour;
};

const LineRow kLines[] = {
    {&Form1::Line1, "Line1", 0, 472, 936, 472, 100, kGreen},
    {&Form1::Line2, "Line2", 96, 296, 916, 296, 3, kOlive},
    {&Form1::Line6, "Line6", 96, 380, 916, 380, 3, kOlive},
    {&Form1::Line3, "Line3", 584, 510, 608, 510, 6, kRed},
    {&Form1::Line4, "Line4", 624, 510, 648, 510, 6, kBlue},
    {&Form1::Line5, "Line5", 664, 510, 688, 510, 6, kRed},
    {&Form1::Line7, "Line7", 704, 510, 728, 510, 6, kBlue},
};

const char* const kSpeeds[] = {"01", "10", "20", "40", "80", "160"};

}  // namespace

// Builds the form from the tables, before any window shows it.
Form1::Form1() {
    screen::Builder b(*this);
    b.place(*this, "Form1", 0, 0, 696, 519);
    b.look(static_cast<Form&>(*this),
           {"３.１次方程式 (by Orvaine)", kWhite, 696, 519,
            "授業は終わりました。もう一度始めるには、ページを読み込み直してください。"});
    setPicture("title");
    setScaleMode(Form::ScaleMode::Twip);

    for (const auto& r : kButtons) {
        CommandButton& c = this->*r.control;
        b.place(c, r.name, r.left, r.top, r.width, r.height,
                r.parent ? &(this->*r.parent) : nullptr);
        b.look(c, {r.face, r.font});
        c.setCaption(r.caption);
    }
    for (const auto& r : kChecks) {
        CheckBox& c = this->*r.control;
        b.place(c, r.name, r.left, r.top, r.width, r.height);
        b.look(c, {r.caption, kGreen, kWhite, {24, false}});
    }
    for (const auto& r : kTexts) {
        TextBox& c = this->*r.control;
        b.place(c, r.name, r.left, r.top, r.width, r.height,
                r.parent ? &(this->*r.parent) : nullptr);
        b.look(c, {r.alignRight, r.systemBack, r.back, r.font});
        c.setText(r.name);  // never seen: hidden, then emptied before anything shows it
    }
    b.place(Combo1, "Combo1", 96, 488, 41, 21);
    b.look(Combo1, {{std::begin(kSpeeds), std::end(kSpeeds)}, {13, false}});
    Combo1.setText("20");
    for (const auto& r : kPictures) {
        PictureBox& c = this->*r.control;
        b.place(c, r.name, r.left, r.top, r.width, r.height);
        b.look(c, {r.picture, r.back, r.frame});
    }
    for (const auto& r : kLabels) {
        Label& c = this->*r.control;
        b.place(c, r.name, r.left, r.top, r.width, r.height,
                r.parent ? &(this->*r.parent) : nullptr);
        b.look(c, {r.caption, r.back, r.fore, r.systemFore, r.font});
    }
    // The lake mark's bar runs from under its name down to the road.
    b.place(Line8, "Line8", 0, 0, 0, 0, &Picture6);
    b.look(Line8, {3, kLakeBlue});
    Line8.setEnds(60, 24, 60, 152);
    for (const auto& r : kLines) {
        LineShape& c = this->*r.control;
        b.place(c, r.name, 0, 0, 0, 0);
        b.look(c, {r.width, r.colour});
        c.setEnds(r.x1, r.y1, r.x2, r.y2);
    }

    std::vector<Control*> board = buildHint3Board(b);

    // Topmost first; windowed controls always lie above the painted ones. The third hint's box
    // lies above all else, its panel right under the figures, which walk above it, its board's
    // items (bottom first) last. The set-up's panel and the lake's mark cover nothing else; the
    // mark lies on the route strip, beneath the figures and the panel.
    std::vector<Control*> topmostFirst{
        &Check4,   &Check3,   &Check1,    &Text5,    &Text4,    &Text3,   &Text2,  &Picture3,
        &Picture2, &Picture4, &Picture6,  &Command6, &Command5, &Check2,  &syoki,  &Command2,
        &Combo1,   &Command1, &end,       &Command7, &Picture5, &Text6,   &Text7,  &Text8,
        &Text9,    &Command8, &Command10, &Command9, &Picture1, &Text1,   &Line7,  &Label5,
        &Label4,   &Label11,  &Label2,    &Line5,    &Label6,   &Line3,   &Line4,  &Label3,
        &Label1,   &Line1,    &Line2,     &Line6,    &Label7,   &Label12, &Label8, &Label13,
        &Label9,   &Label14,  &Label10,   &Label15,  &Label16,  &Line8};
    topmostFirst.insert(topmostFirst.end(), board.rbegin(), board.rend());
    b.order(
        std::move(topmostFirst),
        {&end,      &Command1, &Combo1,   &Command2, &syoki,     &Command7, &Picture5, &Text6,
         &Text7,    &Text8,    &Text9,    &Command8, &Command10, &Command9, &Check2,   &Command5,
         &Command6, &Picture1, &Picture6, &Picture2, &Picture3,  &Text2,    &Text3,    &Text4,
         &Text5,    &Check1,   &Check3,   &Check4,   &Picture4,  &Text1});
    for (Control* c : stacking()) b.describe(*c, spokenFor(c->name()));
    // The tables' sizes fit the captions in the Japanese Gothic faces; the fit makes them fit
    // the face this machine draws.
    b.fitToCaptions();
    showHint3(0);
    showNumbers();
    takeAddress();
    bindHandlers();
}

void Form1::bindHandlers() {
    onLoad = [this] { Form_Load(); };
    onKeyDown = [this](std::int16_t key, std::int16_t shift) { Form_KeyDown(key, shift); };
    syoki.onClick = [this] { syoki_Click(); };
    end.onClick = [this] { end_Click(); };
    Command1.onClick = [this] { Command1_Click(); };
    Command2.onClick = [this] { Command2_Click(); };
    Command5.onClick = [this] { Command5_Click(); };
    Command6.onClick = [this] { Command6_Click(); };
    Check1.onClick = [this] { Check1_Click(); };
    Check2.onClick = [this] { Check2_Click(); };
    Check3.onClick = [this] { Check3_Click(); };
    Check4.onClick = [this] { Check4_Click(); };
    Command7.onClick = [this] { Command7_Click(); };
    Command8.onClick = [this] { Command8_Click(); };
    Command9.onClick = [this] { Command9_Click(); };
    Command10.onClick = [this] { Command10_Click(); };
}
