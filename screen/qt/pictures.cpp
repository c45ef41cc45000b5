// SPDX-License-Identifier: MIT
// The pictures, rendered from the SVG sources embedded as resources.
#include "screen/qt/pictures.h"

#include <QPainter>
#include <QSvgRenderer>

namespace screen {
namespace {

struct PictureRow {
    Picture picture;
    const char* resource;
    int width, height;
};

const PictureRow kPictures[] = {
    {Picture::Title, ":/assets/title.svg", 696, 535},
    {Picture::Route, ":/assets/route.svg", 901, 161},
    {Picture::WalkerA, ":/assets/walker-a.svg", 29, 49},
    {Picture::WalkerB, ":/assets/walker-b.svg", 29, 49},
};

const PictureRow* rowOf(Picture picture) {
    for (const auto& r : kPictures)
        if (r.picture == picture)
            return &r;
    return nullptr;
}

}  // namespace

QSize pictureSize(Picture picture) {
    const PictureRow* r = rowOf(picture);
    return r ? QSize(r->width, r->height) : QSize();
}

QImage renderPicture(Picture picture, qreal devicePixelRatio) {
    const PictureRow* r = rowOf(picture);
    if (!r)
        return {};
    QImage image(QSize(r->width, r->height) * devicePixelRatio, QImage::Format_RGB32);
    image.fill(Qt::white);
    QSvgRenderer svg(QString::fromLatin1(r->resource));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    svg.render(&p, QRectF(0, 0, image.width(), image.height()));
    p.end();
    image.setDevicePixelRatio(devicePixelRatio);
    return image;
}

}  // namespace screen
