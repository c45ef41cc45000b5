// SPDX-License-Identifier: MIT
// The third hint's texts measured in the face the desktop draws them with: each fits its box,
// for every walk of the table, the live line at every step of the walk.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetricsF>
#include <QString>

#include "lesson/hint3live.h"
#include "lesson/hint3panel.h"
#include "screen/qt/fonts.h"

namespace {

using namespace hint3;

void expectFits(const TextItem& item, const std::string& text) {
    const QFont font = screen::fontFor({item.fontPx, item.bold});
    const QFontMetricsF metrics(font);
    SCOPED_TRACE(text + " in " + QFontInfo(font).family().toStdString());
    EXPECT_LE(metrics.horizontalAdvance(QString::fromStdString(text)), item.width);
    EXPECT_LE(metrics.height(), item.height);
}

TEST(Hint3Fit, EveryTextFitsItsBoxInTheProgramsFace) {
    const walk::Numbers walks[] = {walk::kTextbook,     {50, 70, 3, 2000}, {60, 70, 3, 1000},
                                   {60, 60, 3, 2000},   {80, 70, 3, 2000}, {50, 120, 1, 2000},
                                   {300, 310, 30, 5000}};
    for (const walk::Numbers& n : walks) {
        const walk::Walk w = walk::derive(n);
        const Board b = board(w);
        for (const Piece& p : b.pieces)
            if (p.role == Role::Text && p.shown != Shown::Never)
                expectFits(p.text, p.text.text);
        const TextItem& live = b.pieces[b.moving.live].text;
        for (std::int16_t step = 0; step <= b.lastStep; ++step)
            expectFits(live, liveState(w, b, step).line);
    }
}

}  // namespace
