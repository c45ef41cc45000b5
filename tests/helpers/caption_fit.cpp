// SPDX-License-Identifier: MIT
// Shows the lesson screen with every label in view and prints the face that its captions are
// drawn in ("face <family>"), then for each label and check box whether its caption shows whole:
//   <name> whole|cut|covered <ink width drawn> <ink width free> <box width> <box height>
// "covered" when a windowed control in view lies over part of a label's caption. A label narrower
// than its caption's free ink (stopped by the control beside it) shows whole when its caption's ink
// is drawn, narrowed, across the label. Which face stands in for the program's own is the machine's
// fontconfig's choice: the tests run it under a configuration that hides some faces.
#include <QApplication>
#include <QFontInfo>
#include <QPainter>
#include <QStyle>
#include <cstdio>

#include "fixture.h"
#include "platform.h"
#include "screen/qt/fonts.h"

namespace {

// The columns and rows of rect that hold a pixel that `ink` picks.
template <class Ink>
QRect inkBox(const QImage& image, const QRect& rect, Ink ink) {
    QRect box;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (ink(image.pixel(x, y)))
                box |= QRect(x, y, 1, 1);
    return box;
}

// The caption's ink drawn from the top-left corner with nothing to cut it.
QRect freeInk(const QString& caption, const QFont& font) {
    QImage image(1200, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QRectF(0, 0, 1200, 300), Qt::AlignLeft | Qt::AlignTop, caption);
    p.end();
    return inkBox(image, image.rect(), [](QRgb c) { return qGray(c) < 160; });
}

void report(const std::string& name, const char* state, int drawn, int free, int w, int h) {
    std::printf("%s %s %d %d %d %d\n", name.c_str(), state, drawn, free, w, h);
}

// Whether a windowed control in view lies over part of rect.
bool covered(Lesson& lesson, const QRect& rect) {
    for (screen::Control* c : lesson.form().stacking()) {
        QWidget* w = lesson.widget(*c);
        if (w && !c->parent() && w->isVisible() && w->geometry().intersects(rect))
            return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    useOffscreenUnlessChosen();
    QApplication app(argc, argv);
    std::printf("face %s\n", qPrintable(QFontInfo(screen::fontFor({24, false})).family()));
    Lesson lesson;
    Form1& f = lesson.form();
    lesson.start();
    lesson.click(f.Check2);  // the time read-outs' labels
    lesson.click(f.Check1);  // the tracks' labels
    const QImage shot = lesson.grab();

    for (screen::Label* l :
         {&f.Label6, &f.Label3, &f.Label1, &f.Label2, &f.Label11, &f.Label4, &f.Label5}) {
        const QRect box(qRound(l->left()), qRound(l->top()), qRound(l->width()),
                        qRound(l->height()));
        const QColor back(l->look().back.r, l->look().back.g, l->look().back.b);
        const QRect drawn = inkBox(shot, box, [&](QRgb c) {
            return std::abs(qGray(c) - qGray(back.rgb())) > 60 ||
                   std::abs(qRed(c) - back.red()) > 120;
        });
        const QRect free =
            freeInk(QString::fromStdString(l->look().caption), screen::fontFor(l->look().font));
        const bool whole =
            free.right() < box.width()
                ? free.bottom() < box.height() && drawn.width() >= free.width() - 1
                : drawn.right() < box.right() + 1 && drawn.width() >= box.width() * 0.85;
        const QRect inkInView = free.translated(box.topLeft()).intersected(box);
        report(l->name(),
               covered(lesson, inkInView) ? "covered"
               : whole                    ? "whole"
                                          : "cut",
               drawn.width(), free.width(), box.width(), box.height());
    }
    for (screen::CheckBox* c : {&f.Check1, &f.Check3, &f.Check2}) {
        QWidget* w = lesson.widget(*c);
        const QImage image = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const int captionFrom =
            w->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, w) +
            w->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, w);
        const QRect area(captionFrom, 0, image.width() - captionFrom, image.height());
        const QRect drawn = inkBox(image, area, [](QRgb px) { return qGray(px) > 160; });
        const QRect free = freeInk(QString::fromStdString(c->look().caption), w->font());
        const bool whole = drawn.right() < image.width() - 1 && drawn.width() >= free.width() - 1;
        report(c->name(), whole ? "whole" : "cut", drawn.width(), free.width(), image.width(),
               image.height());
    }
    return 0;
}
