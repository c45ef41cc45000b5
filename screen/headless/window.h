// SPDX-License-Identifier: MIT
#pragma once
// The headless window behind a Form: a view for every control that records what a backend would
// show of it, the keyboard focus, and the user's input, each delivered at once as a window
// system delivers it: a click or a key runs its handlers to their end before it returns, so a
// click that starts a run returns when the run has ended. Input meant to arrive later, inside a
// run's pause or wait, is queued (pump.h). Observers hear of every change a view shows and of
// every repaint, without standing between a control and its view.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "screen/controls.h"

namespace screen::headless {

class Window;

// What a control's view shows, as of the control's last change: its own visibility and enabled
// state (visible() of the window adds the parents'), its place to the nearest whole pixel (a
// line's end points), and the caption, text or value that the program writes.
struct Shown {
    bool visible = false;
    bool enabled = false;
    int left = 0, top = 0, x2 = 0, y2 = 0;
    std::string text;
};

class View : public ControlView {
public:
    View(Control& control, Window& window);
    void sync() override;
    void takeFocus() override;
    const Shown& shown() const { return shown_; }
    long changes() const { return changes_; }

private:
    Control& control_;
    Window& window_;
    Shown shown_;
    long changes_ = 0;
};

// Hears of what the window shows while it lives.
class Observer {
public:
    explicit Observer(Window& window);
    virtual ~Observer();
    Observer(const Observer&) = delete;
    Observer& operator=(const Observer&) = delete;

    virtual void changed(const Control&) {}  // the control's view now shows it as it is
    virtual void repainted() {}              // the whole window was drawn at once

private:
    Window& window_;
};

class Window : public FormView {
public:
    explicit Window(Form& form);
    ~Window() override;

    // Raises Load, then gives the focus to the first control in the tab order that can take it.
    void start();

    // The user's input, delivered at once. A click or a toggle reaches a control only while it
    // is shown (with its parents) and enabled, and gives it the focus first; a key goes to the
    // form's KeyDown first (key preview), then to the focused control.
    void click(Control& c);
    void key(std::int16_t code, std::int16_t shift = 0);
    void edit(Control& c, const std::string& text);  // a text box's or the combo box's text
    void close();                                    // the frame's close box: ends the program

    // What the window shows.
    const View& viewOf(const Control& c) const { return *views_.at(&c); }
    bool visible(const Control& c) const { return c.shown(); }  // shown, with every parent
    bool reachable(const Control& c) const { return c.reachable(); }
    const Control* focus() const { return focus_; }
    int outerWidth() const { return outerWidth_; }
    Picture backdrop() const { return backdrop_; }
    long repaints() const { return repaints_; }
    // What the program has said to a screen reader, oldest first.
    const std::vector<std::string>& announced() const { return announced_; }
    // The controls in the order their views were made.
    const std::vector<const Control*>& created() const { return created_; }

    // FormView
    void sync() override;
    void setOuterWidth(int pixels) override;
    void repaintNow() override;
    void announce(const std::string& text) override;

private:
    friend class View;
    friend class Observer;
    void changed(const Control& c);
    void focusOn(Control* c);
    void moveFocus(bool forward);

    Form& form_;
    std::vector<std::unique_ptr<View>> owned_;
    std::unordered_map<const Control*, View*> views_;
    std::vector<const Control*> created_;
    std::vector<Observer*> observers_;
    Control* focus_ = nullptr;
    int outerWidth_ = 0;
    Picture backdrop_;
    long repaints_ = 0;
    std::vector<std::string> announced_;
};

}  // namespace screen::headless
