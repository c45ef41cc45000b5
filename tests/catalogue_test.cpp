// SPDX-License-Identifier: MIT
// The window as the catalogue builds it, seen as a user sees it: colours sampled where a wrong
// row would show, which control covers which, what stays out of view, and the keyboard focus.
#include <gtest/gtest.h>
#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QScreen>
#include <QTest>
#include <sstream>
#include <string>
#include <vector>

#include "fixture.h"
#include "named.h"
#include "screen/qt/fonts.h"
#include "screen/qt/paintedview.h"
#include "screen/qt/pictures.h"
#include "screen/toolkit.h"

using screen::Rgb;

namespace {

// Where a label or line is painted on the window now.
QRect paintedArea(const screen::Control& c) {
    // The cast to a reference throws std::bad_cast when the control's view is not a PaintedView,
    // so this suits labels and lines only. Buttons and other controls with a widget give their
    // place through geometry() instead.
    return dynamic_cast<const screen::PaintedView&>(*c.view()).area();
}

// These are matched exactly, with no tolerance, so a blended pixel at the edge of a glyph counts
// as neither the text's colour nor the background's.
constexpr Rgb kGreen{0, 128, 0};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kButtonCyan{128, 255, 255};
constexpr Rgb kButtonGreen{128, 255, 128};
constexpr Rgb kButtonOrange{255, 192, 128};

std::string text(QRgb c) {
    std::ostringstream s;
    s << "(" << qRed(c) << ", " << qGreen(c) << ", " << qBlue(c) << ")";
    return s.str();
}

// Alpha is left out of the comparison, so a pixel matches on its three colour channels whatever
// format the image has.
bool same(QRgb c, Rgb want) {
    return qRed(c) == want.r && qGreen(c) == want.g && qBlue(c) == want.b;
}

::testing::AssertionResult pixelIs(const QImage& image, int x, int y, Rgb want) {
    // The point must lie inside the image. On a mismatch the result carries both colours as
    // numbers, and callers stream what the point stands for after it.
    const QRgb got = image.pixel(x, y);
    if (same(got, want))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel " << x << ", " << y << " is " << text(got)
                                         << ", expected " << text(qRgb(want.r, want.g, want.b));
}

// The share of the pixels in rect that have the colour want.
double share(const QImage& image, const QRect& rect, Rgb want) {
    // Both loops include their upper bound because QRect's right() is left + width - 1 and
    // bottom() is top + height - 1. A rect 10 wide and 5 high therefore visits exactly 50 pixels,
    // the divisor used below. The rect must not be empty, since 0 / 0 gives NaN, which fails every
    // comparison made with it.
    int hits = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) hits += same(image.pixel(x, y), want);
    return double(hits) / (rect.width() * rect.height());
}

// The position is relative to whatever holds the control, rounded to whole pixels. It can index a
// grab of the window only for controls placed directly on the window; FocusHolder adds Picture1's
// offset by hand for one that is not.
QRect placeOf(const screen::Control& c) {
    return QRect(qRound(c.left()), qRound(c.top()), qRound(c.width()), qRound(c.height()));
}

// The control whose widget w is or lies inside (the combo box's line editor, for one).
std::string controlAt(Lesson& lesson, QWidget* w) {
    // Each step up the parents is checked against the whole tab order, so the innermost control
    // that owns the widget wins. A null widget, as when nothing has the focus, skips the loop and
    // yields "(none)", as does a widget outside every control in the tab order.
    for (; w; w = w->parentWidget())
        for (screen::Control* c : lesson.form().tabOrder())
            if (lesson.widget(*c) == w)
                return c->name();
    return "(none)";
}

// One point of the window and the colour expected there; what is shown only when the point fails.
struct Sample {
    const char* what;
    int x, y;
    Rgb colour;
};

}  // namespace

// --- The lesson screen as the first reset leaves it ---------------------------------------

TEST(LessonScreen, ShowsEachColourWhereTheCatalogueSaysSo) {
    Lesson lesson;
    lesson.start();
    const QImage shot = lesson.grab();
    const Sample samples[] = {
        {"green band, left of the run buttons", 10, 440, kGreen},
        {"green band, between the option boxes", 700, 430, kGreen},
        {"green band, right end", 930, 515, kGreen},
        {"parking row: walker A's bar", 596, 510, kRed},
        {"parking row: start marker", 636, 510, kBlue},
        {"parking row: walker B's bar", 676, 510, kRed},
        {"parking row: meeting marker", 716, 510, kBlue},
        {"parking row: bar's upper edge", 596, 507, kRed},
        {"parking row: bar's lower edge", 596, 512, kRed},
        {"band above the parking row", 596, 503, kGreen},
        {"gap after the first dash", 616, 510, kGreen},
        {"gap after the second dash", 656, 510, kGreen},
        {"gap after the third dash", 696, 510, kGreen},
        {"band left of the parking row", 580, 510, kGreen},
        {"band right of the parking row", 732, 510, kGreen},
        {"reset button's face", 318, 14, kButtonCyan},
        {"quit button's face", 838, 14, kButtonCyan},
        {"automatic-run button's face", 38, 438, kButtonGreen},
        {"manual-run button's face", 206, 438, kButtonOrange},
        {"back step button's face", 190, 478, kButtonOrange},
        {"forward step button's face", 262, 478, kButtonOrange},
        {"white surface under the route strip", 500, 300, kWhite},
        {"white surface right of the band", 940, 440, kWhite},
    };
    // Along the parking row the bars and markers are sampled 40 pixels apart (596, 636, 676, 716)
    // and the gaps halfway between them (616, 656, 696), so a dash that is shifted or too long
    // fails. Red at 507 and 512 with green at 503 also bounds the bar's thickness. Failures are
    // not fatal, so one run lists every wrong point.
    for (const Sample& s : samples) EXPECT_TRUE(pixelIs(shot, s.x, s.y, s.colour)) << s.what;
}

TEST(LessonScreen, LabelsPaintTheirBackgroundAndCaption) {
    Lesson lesson;
    lesson.start();
    const QImage shot = lesson.grab();
    Form1& f = lesson.form();
    // The lesson title: blue behind white text.
    EXPECT_GT(share(shot, placeOf(f.Label6), kBlue), 0.5);
    // Thin strokes leave few pixels of pure white, so the floor for text is far below the one for
    // the background. It only has to tell a drawn caption from a missing one.
    EXPECT_GT(share(shot, placeOf(f.Label6), kWhite), 0.05);
    // The speed box's caption lies on the green band, its white text above it.
    EXPECT_GT(share(shot, placeOf(f.Label3), kGreen), 0.5);
    EXPECT_GT(share(shot, placeOf(f.Label3), kWhite), 0.01);
}

// With the green band hidden, what shows behind the option boxes' captions is their own
// background, not the band's.
TEST(LessonScreen, CheckBoxesPaintAGreenBackgroundOfTheirOwn) {
    Lesson lesson;
    lesson.start();
    Form1& f = lesson.form();
    // While the band is visible, a check box that painted no background would still show green and
    // pass.
    f.Line1.setVisible(false);
    const QImage shot = lesson.grab();
    // This proves the band is really gone. Without it, the green counted below could still come
    // from the band.
    EXPECT_TRUE(pixelIs(shot, 10, 440, kWhite)) << "the band is still painted";
    for (const screen::CheckBox* box : {&f.Check1, &f.Check3, &f.Check2}) {
        SCOPED_TRACE(box->name());
        EXPECT_GT(share(shot, placeOf(*box), kGreen), 0.4);
        EXPECT_GT(share(shot, placeOf(*box), kWhite), 0.02) << "no white caption";
    }
}

// Every caption in a proportional Japanese Gothic face that holds all its characters, at the
// catalogue's em height: no empty boxes, no Mincho, no fixed pitch.
TEST(Captions, AreInAProportionalJapaneseGothicFace) {
    Lesson lesson;
    lesson.start();
    Form1& f = lesson.form();
    // Gathers what the checks need from each kind of control, so that one loop can judge them all:
    // the text to look up, the font in use and the pixel size the catalogue asks for.
    struct Caption {
        std::string name, text;
        QFont font;
        int pixelSize;
    };
    std::vector<Caption> captions;
    for (screen::CommandButton* b :
         {&f.syoki, &f.end, &f.Command1, &f.Command2, &f.Command5, &f.Command6})
        captions.push_back(
            {b->name(), b->caption(), lesson.widget(*b)->font(), b->look().font.pixelSize});
    for (screen::CheckBox* c : {&f.Check1, &f.Check3, &f.Check2})
        captions.push_back(
            {c->name(), c->look().caption, lesson.widget(*c)->font(), c->look().font.pixelSize});
    // Labels are painted on the window and have no widget to ask, so their font comes from fontFor
    // with the label's own look.
    for (screen::Label* l :
         {&f.Label6, &f.Label3, &f.Label1, &f.Label2, &f.Label11, &f.Label4, &f.Label5})
        captions.push_back({l->name(), l->look().caption, screen::fontFor(l->look().font),
                            l->look().font.pixelSize});
    // The text boxes have no caption, so sample readings stand in for one. They bring in digits, a
    // decimal point, a Latin letter and a Japanese character.
    captions.push_back(
        {"Text4", "12.3分", lesson.widget(f.Text4)->font(), f.Text4.look().font.pixelSize});
    captions.push_back(
        {"Text2", "1260m", lesson.widget(f.Text2)->font(), f.Text2.look().font.pixelSize});
    for (const Caption& c : captions) {
        SCOPED_TRACE(c.name);
        // QFontInfo describes the face that was actually matched, whereas QFont would only repeat
        // what was requested and hide a substitution.
        const QFontInfo info(c.font);
        EXPECT_TRUE(QFontDatabase::writingSystems(info.family()).contains(QFontDatabase::Japanese))
            << info.family().toStdString();
        EXPECT_FALSE(info.family().contains("Mincho", Qt::CaseInsensitive));
        EXPECT_FALSE(info.fixedPitch());
        EXPECT_EQ(info.pixelSize(), c.pixelSize);
        const QFontMetrics metrics(c.font);
        // Going through UCS-4 makes a character outside the basic plane one lookup instead of two
        // surrogate halves, neither of which has a glyph of its own.
        for (char32_t ch : QString::fromStdString(c.text).toUcs4())
            EXPECT_TRUE(metrics.inFontUcs4(ch)) << "no glyph for U+" << std::hex << unsigned(ch);
    }
}

// --- What is in view ----------------------------------------------------------------------

TEST(TitleScreen, ShowsOnlyTheIllustrationTitleStartButtonAndSpeedBox) {
    Lesson lesson;
    Form1& f = lesson.form();
    // start() is not called here, so the grab shows the title screen. The size check that follows
    // is fatal because the pixel loops rely on these dimensions.
    const QImage shot = lesson.grab();
    ASSERT_EQ(shot.size(), QSize(696, 519));
    const QImage title = screen::renderPicture("title").convertToFormat(QImage::Format_RGB32);
    // Labels give their painted area and windowed controls their widget's geometry; both are taken
    // as window coordinates. Pixels inside these four rectangles are left out of the comparison
    // with the illustration.
    const QRect shown[] = {paintedArea(f.Label6), paintedArea(f.Label3),
                           lesson.widget(f.syoki)->geometry(), lesson.widget(f.Combo1)->geometry()};
    int outside = 0, differing = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            bool covered = false;
            for (const QRect& r : shown) covered = covered || r.contains(x, y);
            if (covered)
                continue;
            ++outside;
            differing += shot.pixel(x, y) != title.pixel(x, y);
        }
    // Guards against an empty comparison: if the four rectangles grew to cover the window,
    // differing would stay 0 with nothing compared. More than half of the 361224 pixels, so over
    // 180612, must have been checked.
    EXPECT_GT(outside, 696 * 519 / 2);
    EXPECT_EQ(differing, 0) << "something besides the title illustration is in view";

    // The areas skipped above are sampled here, which shows that the controls meant to be in view
    // really are painted.
    EXPECT_GT(share(shot, placeOf(f.Label6), kBlue), 0.5);
    EXPECT_GT(share(shot, placeOf(f.Label3), kGreen), 0.5) << "the speed caption's background";
    EXPECT_TRUE(pixelIs(shot, 318, 14, kButtonCyan));
}

TEST(QuitButton, LiesRightOfTheTitleScreenAndComesIntoViewWithTheLesson) {
    Lesson lesson;
    QWidget* quit = lesson.widget(lesson.form().end);
    // Qt counts a widget as visible even when it lies wholly outside its parent's rectangle. The
    // button is therefore shown but out of view, and its position against the window's width is
    // what decides.
    EXPECT_TRUE(quit->isVisible());
    EXPECT_EQ(lesson.window().width(), 696);
    EXPECT_GE(quit->geometry().left(), lesson.window().width()) << "in view on the title screen";

    lesson.start();
    // The lesson screen is wider than the title screen, so the same button now falls inside the
    // window, and the sample at x = 838, beyond the old width of 696, can be read.
    EXPECT_TRUE(lesson.window().rect().contains(quit->geometry()));
    EXPECT_TRUE(pixelIs(lesson.grab(), 838, 14, kButtonCyan));
}

TEST(FocusHolder, IsNeverSeen) {
    Lesson lesson;
    Form1& f = lesson.form();
    QWidget* holder = lesson.widget(f.Text1);
    EXPECT_FALSE(holder->isVisible()) << "shown with the route strip hidden";

    lesson.start();
    // Text1 is placed relative to Picture1, so the two offsets are added to get window coordinates
    // for the grab.
    const QRect where(qRound(f.Picture1.left() + f.Text1.left()),
                      qRound(f.Picture1.top() + f.Text1.top()), qRound(f.Text1.width()),
                      qRound(f.Text1.height()));
    // The unfocused pass must come first, because nothing takes the focus away again once Text1
    // has it.
    for (bool focused : {false, true}) {
        SCOPED_TRACE(focused ? "with the focus" : "without the focus");
        if (focused)
            f.Text1.setFocus();
        EXPECT_EQ(QApplication::focusWidget() == holder, focused);
        EXPECT_TRUE(holder->isVisible()) << "visible in itself";
        // isVisible() stays true for a widget that its parent clips away entirely. The empty
        // visible region is what shows that no part of it can be seen, with or without the focus.
        EXPECT_TRUE(holder->visibleRegion().isEmpty());
        EXPECT_EQ(share(lesson.grab(), where, kWhite), 1.0) << "part of it shows below the strip";
    }
}

// --- Which control covers which -----------------------------------------------------------

TEST(Stacking, WalkerBsFigureCoversWalkerAsAndBothCoverTheStrip) {
    Lesson lesson;
    lesson.start();
    Form1& f = lesson.form();
    screen::Window& w = lesson.window();
    // The centre of the 29 by 49 figure whose corner is at (67, 181), that is (81, 205). Both
    // figures stand there after start().
    const QPoint middle(67 + 14, 181 + 24);
    const QRect figure(67, 181, 29, 49);
    // Renders one control by itself, to be compared with the same area cut from the window. Image
    // equality also depends on the format, hence the conversion.
    const auto look = [&](const screen::Control& c) {
        return lesson.widget(c)->grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    ASSERT_NE(look(f.Picture2), look(f.Picture3)) << "the two figures cannot be told apart";

    // childAt names the topmost child at the point, which settles the stacking for the mouse; the
    // image comparison after it settles it for the eye. The figures are then moved away from the
    // top down, so that each one below is exposed in turn.
    EXPECT_EQ(w.childAt(middle), lesson.widget(f.Picture3));
    EXPECT_EQ(lesson.grab().copy(figure), look(f.Picture3));

    f.Picture3.setLeft(400);  // B walks off: A's figure shows
    EXPECT_EQ(w.childAt(middle), lesson.widget(f.Picture2));
    EXPECT_EQ(lesson.grab().copy(figure), look(f.Picture2));

    f.Picture2.setLeft(300);  // and A: the strip shows
    EXPECT_EQ(w.childAt(middle), lesson.widget(f.Picture1));
}

// The second hint's bars and markers are drawn across the tracks: they must lie above them.
TEST(Stacking, BarsAndMarkersLieAboveTheTracks) {
    Lesson lesson;
    lesson.start();
    Form1& f = lesson.form();
    lesson.click(f.Check3);
    // Ticking Check3 is what brings the lines into view. If they stayed hidden, the colour checks
    // below would fail for a reason unrelated to stacking, so the test stops here.
    ASSERT_TRUE(f.Line2.visible() && f.Line6.visible());
    struct Crossing {
        screen::LineShape& line;
        float x, trackY;
        Rgb colour;
    } crossings[] = {
        {f.Line3, 300, 296, kRed},   // walker A's bar across A's track
        {f.Line4, 500, 296, kBlue},  // start marker across A's track
        {f.Line5, 400, 380, kRed},   // walker B's bar across B's track
        {f.Line7, 600, 380, kBlue},  // meeting marker across B's track
    };
    // Each line is stood upright across its track by giving both ends the same x and letting it
    // reach 12 pixels above and below. Line3, for example, runs from (300, 284) to (300, 308). All
    // four are moved before the single grab.
    for (auto& c : crossings) {
        c.line.setX1(c.x);
        c.line.setX2(c.x);
        c.line.setY1(c.trackY - 12);
        c.line.setY2(c.trackY + 12);
    }
    const QImage shot = lesson.grab();
    for (const auto& c : crossings) {
        SCOPED_TRACE(c.line.name());
        EXPECT_TRUE(pixelIs(shot, int(c.x), int(c.trackY), c.colour));
        // Twenty pixels to the side the track itself must show. Otherwise the line's colour at the
        // crossing would prove nothing, as there would be no track for it to lie above.
        EXPECT_TRUE(pixelIs(shot, int(c.x) + 20, int(c.trackY), {192, 192, 0})) << "no track";
    }
}

TEST(Stacking, WindowedControlsLieAboveThePaintedOnes) {
    Lesson lesson;
    lesson.start();
    Form1& f = lesson.form();
    // Walker A's bar drawn through the automatic-run button's upper edge.
    f.Line3.setX1(20);
    f.Line3.setX2(130);
    f.Line3.setY1(437);
    f.Line3.setY2(437);
    const QImage shot = lesson.grab();
    // The bar runs from x = 20 to 130. Red at 25, left of the button, shows that it is drawn at
    // this height, so green at 40 means the button covers it rather than that the bar is missing.
    EXPECT_TRUE(pixelIs(shot, 25, 437, kRed));
    EXPECT_TRUE(pixelIs(shot, 40, 437, kButtonGreen));
}

// What the window shows on the screen after the pump, not a fresh rendering: moving or hiding
// a painted control must repaint the place it left as well as the place it goes to.
TEST(OnScreen, PaintedControlsLeaveNothingBehindWhenMovedOrHidden) {
    Lesson lesson;
    lesson.start();
    Form1& f = lesson.form();
    screen::Window& w = lesson.window();
    // Pumps first so that pending repaints reach the screen, then reads the window back from the
    // screen. lesson.grab() would not do here, since a fresh rendering cannot show stale pixels.
    const auto onScreen = [&] {
        screen::DoEvents();
        return w.screen()->grabWindow(w.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    };
    // The baseline must hold before anything moves: with no bar on the screen to begin with, the
    // later check that its old place is green would pass for nothing.
    QImage shot = onScreen();
    ASSERT_TRUE(pixelIs(shot, 596, 510, kRed)) << "the screen shows no parking row";

    f.Line3.setX1(300);  // walker A's bar leaves the parking row for the band's top
    f.Line3.setX2(400);
    f.Line3.setY1(430);
    f.Line3.setY2(430);
    f.Line4.setVisible(false);
    f.Label6.setVisible(false);
    shot = onScreen();
    EXPECT_TRUE(pixelIs(shot, 350, 430, kRed));
    EXPECT_TRUE(pixelIs(shot, 596, 510, kGreen)) << "the bar's old place was not repainted";
    EXPECT_TRUE(pixelIs(shot, 636, 510, kGreen)) << "the hidden marker still shows";
    // Nothing but the window's white lies behind this label, so every pixel of its place must be
    // white and the share exactly 1.0. A single leftover pixel fails.
    EXPECT_EQ(share(shot, placeOf(f.Label6), kWhite), 1.0) << "the hidden label still shows";

    f.syoki.setCaption("X");
    f.Command5.setVisible(false);
    shot = onScreen();
    EXPECT_TRUE(pixelIs(shot, 190, 478, kGreen)) << "the hidden button still shows";
}

// Refresh draws the window and its controls before it returns, with no pump.
TEST(OnScreen, RefreshDrawsEverythingBeforeItReturns) {
    Lesson lesson;
    lesson.start();
    Form1& f = lesson.form();
    screen::Window& w = lesson.window();
    // Settles the painting that start() left pending, so that what changes on the screen
    // afterwards can be credited to Refresh.
    screen::DoEvents();
    f.Line3.setY1(430);
    f.Line3.setY2(430);
    f.Command5.setVisible(false);
    f.Label3.setVisible(false);
    f.Refresh();
    // There must be no DoEvents between Refresh and this read, as a pump would deliver the
    // repaints that Refresh is required to have finished.
    const QImage shot =
        w.screen()->grabWindow(w.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    // Only the line's height was changed, so the bar is looked for at its old x of 596, and its
    // former place at height 510 must show the band again.
    EXPECT_TRUE(pixelIs(shot, 596, 430, kRed));
    EXPECT_TRUE(pixelIs(shot, 596, 510, kGreen));
    EXPECT_TRUE(pixelIs(shot, 190, 478, kGreen)) << "the hidden button still shows";
    EXPECT_EQ(share(shot, placeOf(f.Label3), kGreen), 1.0) << "the hidden caption still shows";
}

// --- Keyboard focus -----------------------------------------------------------------------

TEST(Focus, RestsOnTheQuitButtonAfterStartUp) {
    // The focus is read on the title screen, where this button lies beyond the window's right
    // edge, so the focus rests on a control that is not in view.
    Lesson lesson;
    EXPECT_EQ(QApplication::focusWidget(), lesson.widget(lesson.form().end));
}

// One state of the lesson screen and the full round of Tab stops expected in it. The list must
// finish with "end", where the round also begins.
struct TabCase {
    const char* name;
    bool stepButtonsEnabled;
    bool panelShown;                 // the third hint ticked
    std::vector<std::string> order;  // after end, until the focus is back on it
};

// GoogleTest finds this by argument lookup and prints the case's name in place of the struct's raw
// bytes.
void PrintTo(const TabCase& t, std::ostream* os) {
    *os << t.name;
}

class TabOrder : public ::testing::TestWithParam<TabCase> {};

TEST_P(TabOrder, TabVisitsTheLessonScreensControlsInOrder) {
    const TabCase& t = GetParam();
    Lesson lesson;
    lesson.start();
    Form1& f = lesson.form();
    // Tab passes over disabled controls, so the two step buttons join the round only when enabled
    // here.
    if (t.stepButtonsEnabled) {
        f.Command5.setEnabled(true);
        f.Command6.setEnabled(true);
    }
    if (t.panelShown)
        lesson.click(f.Check4);
    // Set after the click on Check4, since a click may move the focus and each round has to begin
    // from the same control.
    f.end.setFocus();
    ASSERT_EQ(QApplication::focusWidget(), lesson.widget(f.end));
    std::vector<std::string> visited;
    // Tab is pressed exactly as often as there are expected stops, 14 in the plain case. An extra
    // or missing stop shifts all the names after it, so the round no longer closes on "end".
    // Comparing whole lists makes a failure print the complete route.
    for (std::size_t i = 0; i < t.order.size(); ++i) {
        lesson.key(Qt::Key_Tab);
        visited.push_back(controlAt(lesson, QApplication::focusWidget()));
    }
    EXPECT_EQ(visited, t.order);
}

// Against the plain round, enabling the step buttons inserts Command5 and Command6 between Check2
// and Picture1, making 16 stops, and the panel inserts Picture4 between Check4 and Text1, making
// 15. The other stops keep their order in all three cases.
INSTANTIATE_TEST_SUITE_P(
    LessonScreen, TabOrder,
    ::testing::Values(TabCase{"StepButtonsDisabled",
                              false,
                              false,
                              {"Command1", "Combo1", "Command2", "syoki", "Command7", "Check2",
                               "Picture1", "Picture2", "Picture3", "Check1", "Check3", "Check4",
                               "Text1", "end"}},
                      TabCase{"StepButtonsEnabled",
                              true,
                              false,
                              {"Command1", "Combo1", "Command2", "syoki", "Command7", "Check2",
                               "Command5", "Command6", "Picture1", "Picture2", "Picture3", "Check1",
                               "Check3", "Check4", "Text1", "end"}},
                      TabCase{"PanelShown",
                              false,
                              true,
                              {"Command1", "Combo1", "Command2", "syoki", "Command7", "Check2",
                               "Picture1", "Picture2", "Picture3", "Check1", "Check3", "Check4",
                               "Picture4", "Text1", "end"}}),
    byName);
