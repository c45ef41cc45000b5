// SPDX-License-Identifier: MIT
#pragma once
// A one-line text laid out from glyphs looked up once per character of one font, for a read-out
// that shows a new number on every step of a run: laying out each new text with the text engine
// (shaping it) is the dearest part of showing it. It gives the same glyphs at the same places as
// the text engine, and declines any text whose characters could change one another's shape or
// place, or that the font's own face cannot show: such a text is laid out by the text engine.

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QRawFont>
#include <QString>
#include <optional>

namespace screen {

struct GlyphLine {
    QGlyphRun glyphs;    // positioned from the line's left end on its baseline
    qreal width = 0;     // the sum of the advances, as the text engine counts the line's width
    qreal ascent = 0;    // the line's ascent, as the text engine gives it
    QList<QRectF> inks;  // each glyph's ink, from its place
};

class GlyphTable {
public:
    // shapedLike, when given, is the table of the same face unnarrowed: whether two characters
    // are shaped together does not change with the width, so it answers for this one.
    explicit GlyphTable(const QFont& font, GlyphTable* shapedLike = nullptr);
    const QFont& font() const { return font_; }
    std::optional<GlyphLine> line(const QString& text);

private:
    struct Glyph {
        quint32 index = 0;
        qreal advance = 0;
        qreal ascent = 0;
        QRectF ink;
    };
    std::optional<Glyph> glyph(QChar c);
    std::optional<Glyph> narrowed(QChar c);
    bool pairStandsApart(QChar a, QChar b);

    QFont font_;
    GlyphTable* shapedLike_;
    QRawFont raw_;
    QHash<char16_t, std::optional<Glyph>> glyphs_;
    QHash<quint32, bool> pairs_;
};

}  // namespace screen
