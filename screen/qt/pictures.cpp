// SPDX-License-Identifier: MIT
#include "screen/qt/pictures.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

namespace screen {
namespace {

// Maps a picture's name to its embedded SVG, which the functions below check for before loading it
// to measure or draw.
QString resourceOf(const Picture& picture) {
    return QStringLiteral(":/assets/") + QString::fromStdString(picture) + QStringLiteral(".svg");
}

// Checked first, so that a name without an asset draws nothing instead of a warning.
bool hasAsset(const Picture& picture) {
    return !picture.empty() && QFile::exists(resourceOf(picture));
}

}  // namespace

QSize pictureSize(const Picture& picture) {
    if (!hasAsset(picture))
        return {};
    return QSvgRenderer(resourceOf(picture)).defaultSize();
}

QImage renderPicture(const Picture& picture, qreal devicePixelRatio) {
    if (!hasAsset(picture))
        return {};
    QSvgRenderer svg(resourceOf(picture));
    // A 40 x 30 picture at ratio 1.5 gets 60 x 45 pixels. The format has no alpha, so transparent
    // parts show the white fill.
    QImage image(svg.defaultSize() * devicePixelRatio, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    svg.render(&p, QRectF(0, 0, image.width(), image.height()));
    p.end();
    // Set only after drawing: the target rectangle above is in device pixels, and a painter on an
    // image with its ratio set would scale it again.
    image.setDevicePixelRatio(devicePixelRatio);
    return image;
}

}  // namespace screen
