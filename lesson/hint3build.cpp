// SPDX-License-Identifier: MIT
// The third hint's board, built as children of Picture4 from the board's data for a walk
// (lesson/hint3panel.h): a control for each piece, in the board's order, bottom first, so that
// the lines lie under the texts and the texts read in order. The board's places are form
// pixels, a child's are its box's. Built once for the textbook's walk; applyHint3Walk rewrites
// the same controls for another.
#include <cmath>
#include <string>

#include "lesson/hint3panel.h"
#include "lesson/walkmodel.h"
#include "screen/builder.h"
#include "screen/form1.h"

using namespace screen;

namespace {

Rgb rgb(hint3::Rgb c) {
    return {c.r, c.g, c.b};
}

Align align(hint3::Align a) {
    switch (a) {
        case hint3::Align::Centre:
            return Align::Centre;
        case hint3::Align::Right:
            return Align::Right;
        case hint3::Align::Left:
            break;
    }
    return Align::Left;
}

// A text's place at whole pixels, where a backend may keep a label as drawn and copy it at
// every step that repaints the graph round it.
float whole(float v) {
    return std::round(v);
}

}  // namespace

std::vector<Control*> Form1::buildHint3Board(Builder& b) {
    auto walk = std::make_shared<const walk::Walk>(walk::derive(walk::kTextbook));
    const hint3::Board data = hint3::board(*walk);
    const hint3::PanelBox& box = data.box;
    b.place(Picture4, "Picture4", box.left, box.top, box.width, box.height);
    b.look(Picture4, {"", rgb(box.back), rgb(box.border)});
    for (const hint3::Piece& piece : data.pieces) {
        if (piece.role == hint3::Role::Text) {
            const hint3::TextItem& t = piece.text;
            Label& c = hint3.texts.emplace_back();
            b.place(c, "Hint3Text" + std::to_string(hint3.texts.size()), whole(t.left - box.left),
                    whole(t.top - box.top), t.width, t.height, &Picture4);
            b.look(
                c,
                {t.text, rgb(box.back), rgb(t.colour), false, {t.fontPx, t.bold}, align(t.align)});
            hint3.pieces.push_back(&c);
        } else {
            const hint3::LineItem& l = piece.line;
            LineShape& c = hint3.lines.emplace_back();
            b.place(c, "Hint3Line" + std::to_string(hint3.lines.size()), 0, 0, 0, 0, &Picture4);
            b.look(c, {l.penWidth, rgb(l.colour), l.dashed});
            hint3.pieces.push_back(&c);
        }
    }
    const hint3::LiveSlots& s = data.moving;
    hint3.live = static_cast<Label*>(hint3.pieces[s.live]);
    hint3.walkerA = static_cast<LineShape*>(hint3.pieces[s.walkerA]);
    hint3.restA = static_cast<LineShape*>(hint3.pieces[s.restA]);
    hint3.walkerB = static_cast<LineShape*>(hint3.pieces[s.walkerB]);
    hint3.restB = static_cast<LineShape*>(hint3.pieces[s.restB]);
    applyHint3Walk(*walk);
    return hint3.pieces;
}

void Form1::applyHint3Walk(const walk::Walk& w) {
    auto data = std::make_shared<const hint3::Board>(hint3::board(w));
    const hint3::PanelBox& box = data->box;
    hint3.fromReveal.clear();
    for (std::size_t i = 0; i < data->pieces.size(); ++i) {
        const hint3::Piece& piece = data->pieces[i];
        Control& c = *hint3.pieces[i];
        if (piece.role == hint3::Role::Text) {
            auto& label = static_cast<Label&>(c);
            label.setCaption(piece.text.text);
            label.setLeft(whole(piece.text.left - box.left));
            label.setTop(whole(piece.text.top - box.top));
        } else {
            const hint3::LineItem& l = piece.line;
            static_cast<LineShape&>(c).moveEnds(l.from.x - box.left, l.from.y - box.top,
                                                l.to.x - box.left, l.to.y - box.top);
        }
        c.setVisible(piece.shown != hint3::Shown::Never);
        if (piece.shown == hint3::Shown::FromReveal)
            hint3.fromReveal.push_back(&c);
    }
    hint3.walk = std::make_shared<const walk::Walk>(w);
    hint3.board = std::move(data);
    showHint3(Elapsed);
}
