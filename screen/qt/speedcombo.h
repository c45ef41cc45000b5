// SPDX-License-Identifier: MIT
#pragma once
// The speed box's widget: an editable drop-down list drawn in the classic compact way, a thin
// sunken frame and a slim drop-down button, so that the catalogue's 41-pixel box shows three
// digits whole at its own font. Its list opens on the entry that matches the text (none when
// the text is not in the list), and Return or Escape with nothing chosen leaves the text as it
// was.

#include <QComboBox>

namespace screen {

class SpeedComboBox : public QComboBox {
public:
    explicit SpeedComboBox(QWidget* parent);

    void showPopup() override;

    // The part of the box that shows the text, in the box's pixels.
    QRect textArea() const;

protected:
    void paintEvent(QPaintEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace screen
