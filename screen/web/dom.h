// SPDX-License-Identifier: MIT
#pragma once
// The calls from the C++ views to the page's elements (page.js). Controls are named by their
// index in the form's stacking order; colours are CSS colour texts; places are whole pixels of
// the form's client area (of the parent box for a child).

#include <string>

#include "screen/controls.h"

namespace screen::web::dom {

std::string css(Rgb colour);

// The form's element takes the form's name as its id; closing is what the page shows in its
// place once the program has ended.
void createForm(const std::string& name, const std::string& caption, int width, int height,
                const std::string& back, const std::string& closing);
void setFormWidth(int width);
void setBackdrop(const char* picture);  // "" for none

void create(int index, Kind kind, int parentIndex, int zIndex, int tabIndex,
            const std::string& name);
void lookButton(int index, const std::string& face, const FontSpec& font);
void lookCheck(int index, const std::string& caption, const std::string& back,
               const std::string& fore, const FontSpec& font);
void lookText(int index, bool alignRight, const std::string& back, const FontSpec& font);
void lookLabel(int index, const std::string& caption, const std::string& back,
               const std::string& fore, const FontSpec& font);
void lookLine(int index, const std::string& colour);
void lookPicture(int index, const char* picture);
void lookCombo(int index, const std::string& items, const FontSpec& font);
void describe(int index, const char* name, const char* description);
void heading(int index);  // the page's level-one heading
// A picture box with no picture: its back colour and frame ("" for none), and its children's
// text read as a group.
void lookBox(int index, const std::string& back, const std::string& frame);
void alignLabel(int index, Align align);
// Dashes of three pen widths and gaps of two along the line from its first end.
void dashLine(int index, const std::string& colour, int pen);

void place(int index, int left, int top, int width, int height);
void placeLine(int index, int x1, int y1, int x2, int y2, int pen);
void setShown(int index, bool shown);
void setEnabled(int index, bool enabled);
void setCaption(int index, const std::string& caption);
void setLabelCaption(int index, const std::string& caption);
void setChecked(int index, bool ticked);
// A text box's or the combo box's text, drawn at stretch percent of its width (same height);
// 0 for a box whose text is never narrowed.
void setValue(int index, const std::string& text, double stretch);
// The width a text box's text needs in the box's face, short of its blanks at either end, and
// the room the box has for it.
struct Fit {
    double needed, room;
};
Fit measureValue(int index, const std::string& text);
// A label's caption: the width it needs, and the stretch it is drawn at (percent, same height).
double captionWidth(int index);
void narrowCaption(int index, double stretch);
void focus(int index);
int focused();                      // the index of the control whose element has the focus, or -1
void say(const std::string& text);  // through the page's polite live region

}  // namespace screen::web::dom
