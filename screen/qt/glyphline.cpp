// SPDX-License-Identifier: MIT
#include "screen/qt/glyphline.h"

#include <QTextLayout>
#include <algorithm>

namespace screen {
namespace {

// Characters that the text engine shows left to right, each on its own: no mark that joins the
// one before it, no right-to-left run, no control or surrogate half.
bool standsAlone(QChar c) {
    switch (c.category()) {
        case QChar::Mark_NonSpacing:
        case QChar::Mark_SpacingCombining:
        case QChar::Mark_Enclosing:
        case QChar::Other_Control:
        case QChar::Other_Format:
        case QChar::Other_Surrogate:
        case QChar::Other_PrivateUse:
        case QChar::Other_NotAssigned:
            return false;
        default:
            break;
    }
    switch (c.direction()) {
        case QChar::DirL:
        case QChar::DirEN:
        case QChar::DirES:
        case QChar::DirET:
        case QChar::DirCS:
        case QChar::DirWS:
        case QChar::DirON:
            return true;
        default:
            return false;
    }
}

// The text laid out by the text engine as one line, as an edit line lays out its text.
struct Laid {
    QList<QGlyphRun> runs;
    qreal width = 0;
    qreal ascent = 0;
};

Laid layOut(const QString& text, const QFont& font) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    return {layout.glyphRuns(), line.naturalTextWidth(), line.ascent()};
}

}  // namespace

GlyphTable::GlyphTable(const QFont& font, GlyphTable* shapedLike)
    : font_(font), shapedLike_(shapedLike) {}

std::optional<GlyphTable::Glyph> GlyphTable::glyph(QChar c) {
    auto known = glyphs_.constFind(c.unicode());
    if (known != glyphs_.cend())
        return *known;
    std::optional<Glyph> found;
    if (shapedLike_) {
        found = narrowed(c);
    } else if (standsAlone(c)) {
        const Laid laid = layOut(QString(c), font_);
        // One glyph from the font's own face (a fallback face would give a run of its own).
        if (laid.runs.size() == 1 && laid.runs[0].glyphIndexes().size() == 1 &&
            laid.runs[0].positions()[0].x() == 0 &&
            (!raw_.isValid() || laid.runs[0].rawFont() == raw_)) {
            const QRawFont face = laid.runs[0].rawFont();
            raw_ = face;
            const quint32 index = laid.runs[0].glyphIndexes()[0];
            found = Glyph{index, laid.width, laid.ascent, face.boundingRect(index)};
        }
    }
    if (glyphs_.size() >= 4096)
        glyphs_.clear();
    glyphs_.insert(c.unicode(), found);
    return found;
}

// The unnarrowed face's glyph, with its advance and extent in this narrower font: the face's
// own figures, without laying the character out again.
std::optional<GlyphTable::Glyph> GlyphTable::narrowed(QChar c) {
    const std::optional<Glyph> plain = shapedLike_->glyph(c);
    if (!plain)
        return std::nullopt;
    if (!raw_.isValid())
        raw_ = QRawFont::fromFont(font_);
    const QList<QPointF> advances = raw_.advancesForGlyphIndexes(QList<quint32>{plain->index});
    if (advances.size() != 1)
        return std::nullopt;
    return Glyph{plain->index, advances[0].x(), raw_.ascent(), raw_.boundingRect(plain->index)};
}

// Laid out together, the two keep their own glyphs and the second starts where the first ends:
// no kerning, ligature or contextual form joins them.
bool GlyphTable::pairStandsApart(QChar a, QChar b) {
    if (shapedLike_)
        return shapedLike_->pairStandsApart(a, b);
    const quint32 key = (quint32(a.unicode()) << 16) | b.unicode();
    auto known = pairs_.constFind(key);
    if (known != pairs_.cend())
        return *known;
    const Laid laid = layOut(QString(a) + b, font_);
    QList<quint32> indexes;
    QList<QPointF> places;
    for (const QGlyphRun& run : laid.runs) {
        for (qsizetype i = 0; i < run.glyphIndexes().size(); ++i) {
            indexes.append(run.glyphIndexes()[i]);
            places.append(run.positions()[i]);
        }
    }
    const std::optional<Glyph> first = glyph(a), second = glyph(b);
    const bool apart = first && second && indexes.size() == 2 && indexes[0] == first->index &&
                       indexes[1] == second->index && places[0].x() == 0 &&
                       places[1].x() == first->advance && places[0].y() == places[1].y() &&
                       laid.width == first->advance + second->advance;
    if (pairs_.size() >= 16384)
        pairs_.clear();
    pairs_.insert(key, apart);
    return apart;
}

std::optional<GlyphLine> GlyphTable::line(const QString& text) {
    // Trailing blanks count in an edit line's width differently.
    if (text.isEmpty() || text.back().isSpace())
        return std::nullopt;
    QList<quint32> indexes;
    QList<QPointF> places;
    QList<QRectF> inks;
    indexes.reserve(text.size());
    places.reserve(text.size());
    inks.reserve(text.size());
    qreal x = 0, ascent = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const std::optional<Glyph> g = glyph(text[i]);
        if (!g || (i > 0 && !pairStandsApart(text[i - 1], text[i])))
            return std::nullopt;
        indexes.append(g->index);
        places.append(QPointF(x, 0));
        inks.append(g->ink);
        x += g->advance;
        ascent = std::max(ascent, g->ascent);
    }
    GlyphLine line;
    line.glyphs.setRawFont(raw_);
    line.glyphs.setGlyphIndexes(indexes);
    line.glyphs.setPositions(places);
    line.width = x;
    line.ascent = ascent;
    line.inks = inks;
    return line;
}

}  // namespace screen
