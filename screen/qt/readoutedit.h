// SPDX-License-Identifier: MIT
#pragma once
// The text box's widget: an edit line whose frame turns black while it has the focus (the
// style's highlighted frame stands too little apart from its plain one), with the style's
// rounded panel drawn once per size and copied from then on.
//
// A run gives four read-outs a new text on every step. While a box has no focus and no screen
// reader is on (a reader reads the edit line's text), the text it shows is drawn from glyphs
// looked up once per character, and the edit line takes the text when the box takes the focus,
// when something is dropped on it or when a screen reader comes on: laying out a new text in
// the edit line on every step is the dearest part of a run.

#include <QHash>
#include <QLineEdit>
#include <memory>
#include <optional>

#include "screen/qt/glyphline.h"

namespace screen {

class ReadoutEdit : public QLineEdit {
public:
    explicit ReadoutEdit(QWidget* parent);
    ~ReadoutEdit() override;

    // Whether unfocused boxes draw their text from glyphs (the default) or leave every text to
    // the edit line, as they do while a screen reader follows them: for the tests and the
    // benchmarks that set one beside the other.
    static void drawFromGlyphs(bool on);

    // Gives every box's edit line the text it shows.
    static void handAllOver();
    // Shows the text as setText would (the selection and the undo history go).
    void showText(const QString& text);
    const QString& shownText() const { return shown_; }
    // The text's advance in the given font, as QFontMetrics gives it.
    int advanceOf(const QString& text, const QFont& font);

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    GlyphTable& tableFor(const QFont& font);
    QRect textArea() const;
    int editScroll();
    struct Placed {
        QRect area;  // the edit line's text area, which clips the text
        QPointF origin;
        int scroll = 0;
    };
    Placed place(const GlyphLine& line) const;
    QRect changedArea() const;
    bool drawGlyphLine();
    int scrollFor(int cursorX, int room, Qt::Alignment align) const;
    void handOver();

    QString shown_;
    std::optional<GlyphLine> pending_;  // the shown text, while the edit line has an older one
    struct {
        std::optional<GlyphLine> line;
        QPointF origin;
    } onScreen_;      // the glyphs as last painted
    int scroll_ = 0;  // the edit line's horizontal scroll, as the last painting left it
    QHash<int, std::shared_ptr<GlyphTable>> tables_;  // by the font's stretch
};

}  // namespace screen
