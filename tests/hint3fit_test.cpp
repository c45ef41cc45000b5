// SPDX-License-Identifier: MIT
// The third hint's texts measured in the face the desktop draws them with: each fits its box,
// the live line at every step of the walk.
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
    for (const TextItem& t : panelTexts()) expectFits(t, t.text);
    for (std::int16_t step = 0; step <= walk::kPlainLastStep; ++step)
        expectFits(liveLineItem(), liveState(step).line);
}

}  // namespace
