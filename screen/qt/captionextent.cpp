// SPDX-License-Identifier: MIT
// The caption sizes of the backend interface, measured in the face Qt draws each font with.
#include <QApplication>
#include <QCheckBox>
#include <QFontMetricsF>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "screen/backend.h"
#include "screen/qt/fonts.h"

namespace screen::backend {

namespace {

// The faces and the check box's style exist only once the application does; without it Qt
// would crash somewhere inside the measurement, far from the mistake.
void requireApplication() {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    std::fputs(
        "catchup: a form was built before the QApplication: its captions are measured in Qt's "
        "faces, so make the QApplication first\n",
        stderr);
    std::abort();
}

}  // namespace

Extent captionExtent(Kind kind, const std::string& caption, const FontSpec& font) {
    requireApplication();
    const QString text = QString::fromStdString(caption);
    const QFont face = fontFor(font);
    if (kind == Kind::Check) {
        // The style's own fit: its box, the gap and the caption with its focus margin.
        QCheckBox box(text);
        box.setFont(face);
        const QSize hint = box.sizeHint();
        return {hint.width(), hint.height()};
    }
    const QFontMetricsF metrics(face);
    const qreal width =
        std::max(metrics.horizontalAdvance(text), metrics.boundingRect(text).right());
    return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(metrics.height()))};
}

}  // namespace screen::backend
