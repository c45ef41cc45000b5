// SPDX-License-Identifier: MIT
#include "screen/web/dom.h"

#include <emscripten.h>

#include <cstdio>

#include "screen/web/shared.h"

// clang-format off
EM_JS(void, js_create_form, (const char* name, const char* caption, int width, int height,
                             const char* back, const char* closing), {
    CatchupPage.createForm(UTF8ToString(name), UTF8ToString(caption), width, height,
                           UTF8ToString(back), UTF8ToString(closing));
});
EM_JS(void, js_set_form_width, (int width), { CatchupPage.setWidth(width); });
// A text crosses as an address in the program's memory. UTF8ToString copies the bytes up to the
// first null into a JavaScript string, so the page may keep the result after the C++ text is gone.
EM_JS(void, js_set_backdrop, (const char* picture), {
    CatchupPage.setBackdrop(UTF8ToString(picture));
});
EM_JS(void, js_create, (int index, int kind, int parent, int z, int tab, const char* name), {
    CatchupPage.create(index, kind, parent, z, tab, UTF8ToString(name));
});
EM_JS(void, js_look_button, (int index, const char* face, int px, int bold), {
    CatchupPage.lookButton(index, UTF8ToString(face), px, bold);
});
EM_JS(void, js_look_check, (int index, const char* caption, const char* back, const char* fore,
                            int px, int bold), {
    CatchupPage.lookCheck(index, UTF8ToString(caption), UTF8ToString(back), UTF8ToString(fore),
                          px, bold);
});
// The flag right reaches the page as the number 0 or 1, converted from the wrapper's bool, and not
// as true or false.
EM_JS(void, js_look_text, (int index, int right, const char* back, int px, int bold), {
    CatchupPage.lookText(index, right, UTF8ToString(back), px, bold);
});
EM_JS(void, js_look_label, (int index, const char* caption, const char* back, const char* fore,
                            int px, int bold), {
    CatchupPage.lookLabel(index, UTF8ToString(caption), UTF8ToString(back), UTF8ToString(fore),
                          px, bold);
});
EM_JS(void, js_look_line, (int index, const char* colour), {
    CatchupPage.lookLine(index, UTF8ToString(colour));
});
EM_JS(void, js_look_picture, (int index, const char* picture), {
    CatchupPage.lookPicture(index, UTF8ToString(picture));
});
EM_JS(void, js_look_combo, (int index, const char* items, int px, int bold), {
    CatchupPage.lookCombo(index, UTF8ToString(items), px, bold);
});
EM_JS(void, js_describe, (int index, const char* name, const char* description), {
    CatchupPage.describe(index, UTF8ToString(name), UTF8ToString(description));
});
EM_JS(void, js_heading, (int index), { CatchupPage.heading(index); });
EM_JS(void, js_place, (int index, int left, int top, int width, int height), {
    CatchupPage.place(index, left, top, width, height);
});
EM_JS(void, js_place_line, (int index, int x1, int y1, int x2, int y2, int pen), {
    CatchupPage.placeLine(index, x1, y1, x2, y2, pen);
});
// The int is 0 or 1 here, and !! turns it into a real JavaScript boolean before the page sees it.
// The enabled and ticked flags below are treated the same way.
EM_JS(void, js_set_shown, (int index, int shown), { CatchupPage.shown(index, !!shown); });
EM_JS(void, js_set_enabled, (int index, int enabled), { CatchupPage.enabled(index, !!enabled); });
EM_JS(void, js_set_caption, (int index, const char* caption), {
    CatchupPage.caption(index, UTF8ToString(caption));
});
EM_JS(void, js_set_checked, (int index, int ticked), { CatchupPage.checked(index, !!ticked); });
EM_JS(void, js_set_value, (int index, const char* text, double stretch), {
    CatchupPage.value(index, UTF8ToString(text), stretch);
});
// The two results go back through memory, since the call can return only one number. fit is a byte
// address and HEAPF64 counts in doubles of 8 bytes, hence the shift by 3: address 4096 gives index
// 512 for needed and 513 for room. The address must be a multiple of 8, or the shift would drop
// its low bits and write to the wrong place.
EM_JS(void, js_measure_value, (int index, const char* text, double* fit), {
    var measured = CatchupPage.measureValue(index, UTF8ToString(text));
    HEAPF64[fit >> 3] = measured.needed;
    HEAPF64[(fit >> 3) + 1] = measured.room;
});
// Returned as a double so that a fraction of a pixel isn't cut off.
EM_JS(double, js_caption_width, (int index), { return CatchupPage.captionWidth(index); });
EM_JS(void, js_narrow_caption, (int index, double stretch), {
    CatchupPage.narrowCaption(index, stretch);
});
EM_JS(void, js_focus, (int index), { CatchupPage.focus(index); });
EM_JS(int, js_focused, (), { return CatchupPage.focused(); });
EM_JS(void, js_look_box, (int index, const char* back, const char* frame), {
    CatchupPage.lookBox(index, UTF8ToString(back), UTF8ToString(frame));
});
EM_JS(void, js_align_label, (int index, const char* align), {
    CatchupPage.alignLabel(index, UTF8ToString(align));
});
EM_JS(void, js_dash_line, (int index, const char* colour, int pen), {
    CatchupPage.dashLine(index, UTF8ToString(colour), pen);
});
EM_JS(void, js_set_label_caption, (int index, const char* caption), {
    CatchupPage.labelCaption(index, UTF8ToString(caption));
});
EM_JS(void, js_say, (const char* text), { CatchupPage.say(UTF8ToString(text)); });
// clang-format on

namespace screen::web::dom {

// Writes the components in decimal, so 255, 128 and 0 give "rgb(255,128,0)". With components from
// 0 to 255 the longest text is 16 characters and its null, which fits the 24 bytes.
std::string css(Rgb colour) {
    char text[24];
    std::snprintf(text, sizeof text, "rgb(%d,%d,%d)", colour.r, colour.g, colour.b);
    return text;
}

void createForm(const std::string& name, const std::string& caption, int width, int height,
                const std::string& back, const std::string& closing) {
    // Comes before the call into the page. The other functions here don't call ensureShared
    // themselves, so createForm has to run ahead of them.
    ensureShared();
    js_create_form(name.c_str(), caption.c_str(), width, height, back.c_str(), closing.c_str());
}
void setFormWidth(int width) {
    js_set_form_width(width);
}
void setBackdrop(const char* picture) {
    js_set_backdrop(picture);
}
void create(int index, Kind kind, int parentIndex, int zIndex, int tabIndex,
            const std::string& name) {
    // The page receives the enumerator's number, so reordering Kind or inserting a value changes
    // what the page is told. Its reading of the numbers must change along with the enum.
    js_create(index, static_cast<int>(kind), parentIndex, zIndex, tabIndex, name.c_str());
}
void lookButton(int index, const std::string& face, const FontSpec& font) {
    js_look_button(index, face.c_str(), font.pixelSize, font.bold);
}
void lookCheck(int index, const std::string& caption, const std::string& back,
               const std::string& fore, const FontSpec& font) {
    js_look_check(index, caption.c_str(), back.c_str(), fore.c_str(), font.pixelSize, font.bold);
}
void lookText(int index, bool alignRight, const std::string& back, const FontSpec& font) {
    js_look_text(index, alignRight, back.c_str(), font.pixelSize, font.bold);
}
void lookLabel(int index, const std::string& caption, const std::string& back,
               const std::string& fore, const FontSpec& font) {
    js_look_label(index, caption.c_str(), back.c_str(), fore.c_str(), font.pixelSize, font.bold);
}
void lookLine(int index, const std::string& colour) {
    js_look_line(index, colour.c_str());
}
void lookPicture(int index, const char* picture) {
    js_look_picture(index, picture);
}
void lookCombo(int index, const std::string& items, const FontSpec& font) {
    // The whole list goes over as one string, unchanged: how the items are separated is settled
    // between the caller and the page.
    js_look_combo(index, items.c_str(), font.pixelSize, font.bold);
}
void describe(int index, const char* name, const char* description) {
    js_describe(index, name, description);
}
void heading(int index) {
    js_heading(index);
}
// Nothing here remembers what was last sent. Placing a control twice at the same spot calls the
// page twice, so a caller that wants to spare the page must compare first; the same holds for the
// setters below.
void place(int index, int left, int top, int width, int height) {
    js_place(index, left, top, width, height);
}
void placeLine(int index, int x1, int y1, int x2, int y2, int pen) {
    js_place_line(index, x1, y1, x2, y2, pen);
}
void setShown(int index, bool shown) {
    js_set_shown(index, shown);
}
void setEnabled(int index, bool enabled) {
    js_set_enabled(index, enabled);
}
void setCaption(int index, const std::string& caption) {
    js_set_caption(index, caption.c_str());
}
void setChecked(int index, bool ticked) {
    js_set_checked(index, ticked);
}
void setValue(int index, const std::string& text, double stretch) {
    js_set_value(index, text.c_str(), stretch);
}
// Only measures; the caller works out the stretch and passes it to setValue. A text that needs 120
// in a room of 90 fits at 75 percent.
Fit measureValue(int index, const std::string& text) {
    // The script fills this array before js_measure_value returns, so a local is enough. Its order
    // must match both the script's writes and the fields of Fit: needed first, then room.
    double fit[2] = {0, 0};
    js_measure_value(index, text.c_str(), fit);
    return {fit[0], fit[1]};
}
double captionWidth(int index) {
    return js_caption_width(index);
}
// Takes a percentage and not a width: the caller derives it from captionWidth and the room the
// label has.
void narrowCaption(int index, double stretch) {
    js_narrow_caption(index, stretch);
}
void focus(int index) {
    js_focus(index);
}
int focused() {
    return js_focused();
}
void lookBox(int index, const std::string& back, const std::string& frame) {
    js_look_box(index, back.c_str(), frame.c_str());
}
// Any value other than Centre and Right comes out as "left", so an alignment added to Align would
// need its own case here.
void alignLabel(int index, Align align) {
    // The page takes the CSS keyword, so that it keeps no copy of the toolkit's numbering.
    js_align_label(index, align == Align::Centre  ? "center"
                          : align == Align::Right ? "right"
                                                  : "left");
}
void dashLine(int index, const std::string& colour, int pen) {
    js_dash_line(index, colour.c_str(), pen);
}
// Goes to a different page function from setCaption, so the two aren't interchangeable: a label's
// caption has to come through here.
void setLabelCaption(int index, const std::string& caption) {
    js_set_label_caption(index, caption.c_str());
}
// Each call is passed on, even when the text is the same as the last one.
void say(const std::string& text) {
    js_say(text.c_str());
}

}  // namespace screen::web::dom
