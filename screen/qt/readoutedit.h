// SPDX-License-Identifier: MIT
#pragma once
// The text box's widget: an edit line whose frame turns black while it has the focus (the
// style's highlighted frame stands too little apart from its plain one).
//
// A run gives four read-outs a new text on every step, and laying out a new text in the edit
// line each time is the dearest part of a run. So while the box has no focus and no screen
// reader is on, it paints the text itself from glyphs looked up once per character, and the
// edit line takes the text only when someone can act on it or read it: when the box takes the
// focus, when something is dragged onto it, when a screen reader comes on. The box paints the
// text where the edit line puts that text given alone: on the font's line, centred in height,
// by the alignment when it fits and with its end in view when it does not.

#include <QAccessible>
#include <QLineEdit>
#include <map>
#include <memory>
#include <optional>

#include "screen/qt/glyphline.h"

namespace screen {

class ReadoutEdit : public QLineEdit, private QAccessible::ActivationObserver {
public:
    explicit ReadoutEdit(QWidget* parent);
    ~ReadoutEdit() override;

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
    void accessibilityActiveChanged(bool active) override;
    GlyphTable& tableFor(const QFont& font);
    static std::shared_ptr<GlyphTable> sharedTable(const QFont& font);
    void handOver();
    QRect textArea() const;
    QPointF originOf(const GlyphLine& line, const QRect& area) const;
    QRect changedArea() const;
    void paintOwnText();

    bool readerOn_;  // a screen reader is on, as Qt tells its activation observers
    QString shown_;
    std::optional<GlyphLine> own_;  // the shown text, while the edit line holds an older one
    struct Painted {
        GlyphLine line;
        QPointF origin;
    };
    std::optional<Painted> painted_;  // the box's own text as last painted
    // The box's font narrows to fit each text: a table of the font as it is, and one for each
    // narrowing that asks the first which characters the text engine shapes together.
    std::shared_ptr<GlyphTable> plain_;
    std::map<int, GlyphTable> narrowed_;  // by the font's stretch
};

}  // namespace screen
