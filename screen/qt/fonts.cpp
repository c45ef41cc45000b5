// SPDX-License-Identifier: MIT
#include "screen/qt/fonts.h"

#include <QApplication>
#include <QStringList>

namespace screen {

QFont fontFor(const FontSpec& spec) {
    QFont font = QApplication::font();
    // A pixel size of 0 selects the application's own font unchanged, so the bold flag has no
    // effect then.
    if (spec.pixelSize == 0)
        return font;
    font.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"),
                      QStringLiteral("IPAPGothic"), QStringLiteral("IPAexGothic"),
                      QStringLiteral("Noto Sans CJK JP"), QStringLiteral("VL PGothic")});
    font.setPixelSize(spec.pixelSize);
    // Weight and slant are both set outright, because the copied application font may itself be
    // bold or italic.
    font.setWeight(spec.bold ? QFont::Bold : QFont::Normal);
    font.setItalic(false);
    return font;
}

}  // namespace screen
