// SPDX-License-Identifier: MIT
// The third hint's board, built from the lesson's tables (lesson/hint3panel.h) as children of
// Picture4: the tables' places are form pixels, a child's are its box's. Bottom first: the
// fixed lines with the walkers' lines above the grid and below the meeting's marks, then the
// texts, the live line after the items above it, so that the board reads in that order.
#include <cmath>
#include <string>

#include "lesson/hint3panel.h"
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

}  // namespace

std::vector<Control*> Form1::buildHint3Board(Builder& b) {
    const hint3::PanelBox& box = hint3::panelBox();
    b.place(Picture4, "Picture4", box.left, box.top, box.width, box.height);
    b.look(Picture4, {"", rgb(box.back), rgb(box.border)});

    std::vector<Control*> bottomFirst;
    auto addLine = [&](const hint3::LineItem& item) {
        LineShape& c = hint3.lines.emplace_back();
        b.place(c, "Hint3Line" + std::to_string(hint3.lines.size()), 0, 0, 0, 0, &Picture4);
        b.look(c, {item.penWidth, rgb(item.colour), item.dashed});
        c.setEnds(item.from.x - box.left, item.from.y - box.top, item.to.x - box.left,
                  item.to.y - box.top);
        if (item.shown == hint3::Shown::FromMeeting)
            hint3.fromMeeting.push_back(&c);
        bottomFirst.push_back(&c);
        return &c;
    };
    auto addText = [&](const hint3::TextItem& item) {
        Label& c = hint3.texts.emplace_back();
        // At whole pixels, where a backend may keep a label as drawn and copy it at every step
        // that repaints the graph around it.
        b.place(c, "Hint3Text" + std::to_string(hint3.texts.size()),
                std::round(item.left - box.left), std::round(item.top - box.top), item.width,
                item.height, &Picture4);
        b.look(c, {item.text,
                   rgb(box.back),
                   rgb(item.colour),
                   false,
                   {item.fontPx, item.bold},
                   align(item.align)});
        if (item.shown == hint3::Shown::FromMeeting)
            hint3.fromMeeting.push_back(&c);
        bottomFirst.push_back(&c);
        return &c;
    };

    for (const hint3::LineItem& item : hint3::panelLines()) {
        if (item.shown == hint3::Shown::FromMeeting && !hint3.walkerA) {
            hint3.walkerA = addLine(hint3::walkerLineA());
            hint3.walkerB = addLine(hint3::walkerLineB());
        }
        addLine(item);
    }
    const hint3::TextItem& live = hint3::liveLineItem();
    for (const hint3::TextItem& item : hint3::panelTexts()) {
        if (item.top > live.top && !hint3.live)
            hint3.live = addText(live);
        addText(item);
    }
    return bottomFirst;
}
