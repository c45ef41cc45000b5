// SPDX-License-Identifier: MIT
#include "screen/qt/panelstyle.h"

#include <QApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOptionFrame>

namespace screen {
namespace {

// Keeps drawn text-box panels as images under what their look depends on. A panel request builds a
// key and looks it up; on a miss the base style draws into a new image, and either way the image
// is copied to the option's place. Other primitives go straight to the base style.
struct PanelKey {
    QSize size;
    qreal ratio;
    int state;
    // A palette's cache key changes when the palette is modified, so a recoloured box misses the
    // old image.
    qint64 palette;
    bool operator==(const PanelKey&) const = default;
};

// Equal keys must hash alike, so a field hashed here must also be compared by operator==.
size_t qHash(const PanelKey& k, size_t seed = 0) {
    return qHashMulti(seed, k.size.width(), k.size.height(), k.ratio, k.state, k.palette);
}

class CachedPanelStyle : public QProxyStyle {
public:
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        // Under a scaled or rotated painter a copied image would be resampled, so the panel is
        // drawn directly.
        if (element != PE_PanelLineEdit || !painter->transform().isIdentity()) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        const qreal ratio = painter->device()->devicePixelRatioF();
        const PanelKey key{option->rect.size(), ratio, int(option->state),
                           option->palette.cacheKey()};
        auto known = panels_.find(key);
        if (known == panels_.end()) {
            // Resizing a box adds a key per size; the 65th image empties the cache first, which
            // bounds its memory.
            if (panels_.size() >= 64)
                panels_.clear();
            QImage panel(option->rect.size() * ratio, QImage::Format_ARGB32_Premultiplied);
            panel.setDevicePixelRatio(ratio);
            // A new QImage holds undefined pixels, and what the panel leaves unpainted must let
            // the background through.
            panel.fill(Qt::transparent);
            QPainter p(&panel);
            drawAtOrigin(element, option, &p, widget);
            p.end();
            known = panels_.insert(key, panel);
        }
        painter->drawImage(option->rect.topLeft(), *known);
    }

private:
    // The option's own kind copied (QStyleOption has no virtual destructor), its place moved to
    // the corner.
    void drawAtOrigin(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                      const QWidget* widget) const {
        const QRect origin(QPoint(0, 0), option->rect.size());
        if (auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option)) {
            QStyleOptionFrame copy(*frame);
            copy.rect = origin;
            // The qualified call goes past the override above, which would otherwise look for the
            // panel again and recurse.
            QProxyStyle::drawPrimitive(element, &copy, painter, widget);
        } else {
            QStyleOption copy(*option);
            copy.rect = origin;
            QProxyStyle::drawPrimitive(element, &copy, painter, widget);
        }
    }
    mutable QHash<PanelKey, QImage> panels_;
};

}  // namespace

QStyle* cachedPanelStyle() {
    static QPointer<CachedPanelStyle> style;
    if (!style) {
        style = new CachedPanelStyle;
        // QWidget::setStyle takes no ownership, so the application is the parent; its deletion of
        // the style clears the QPointer.
        style->setParent(qApp);
    }
    return style;
}

}  // namespace screen
