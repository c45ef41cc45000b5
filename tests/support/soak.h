// SPDX-License-Identifier: MIT
#pragma once
// The soak driver on Qt: plays the soak stream (tests/shared/soak_stream.h) on a form in its
// window through Qt's own input routing, each event delivered from a timer of the event loop.
// The soak test plays a few thousand events; bench/soak_bench the long version. Besides the
// shared stream it types speed texts key by key, picks from the speed box's list and closes the
// list when it is open, and checks that every widget shows its control.

#include <QEventLoop>
#include <QObject>

#include "screen/form1.h"
#include "tests/shared/soak_stream.h"

class QWidget;

namespace screen {
class Window;
}

namespace soak {

class Driver : public QObject, public Stream {
public:
    Driver(Form1& form, screen::Window& window, Options options);
    ~Driver() override;

private:
    void later(int ms, std::function<void()> fn) override;
    void loop() override;
    void finish() override;
    void deliver(Key key, bool shift) override;
    void click(screen::Control& c) override;
    void setSpeed(const std::string& text) override;
    void speed(Ev kind) override;
    const screen::Control* hitBy(const screen::Control& c) const override;
    const screen::Control* focused() const override;
    bool interpose(bool windingDown) override;
    void viewsShowTheirControls() override;
    const char* viewsGuarantee() const override { return "every widget shows its control"; }
    std::string situation() const override;

    const screen::Control* controlOf(const QWidget* widget) const;
    void speedText(bool typed);

    screen::Window& w_;
    QEventLoop loop_;
    bool typing_ = false;
};

}  // namespace soak
