// SPDX-License-Identifier: MIT
#include "screen/qt/undolimit.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QSignalBlocker>
#include <QTimer>
#include <algorithm>

namespace screen {
namespace {

// How many characters an edit from before to after put into the history, at most. Without a
// selection an edit inserts or removes one stretch of text, the part between the texts' common
// start and common end. An edit over a selection (a paste over selected text) records every
// character it removed and inserted, however alike the two texts are: at most all of both.
qsizetype recordedCharacters(const QString& before, const QString& after, bool overSelection) {
    if (overSelection)
        return before.size() + after.size();
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype head = 0;
    while (head < shorter && before[head] == after[head]) ++head;
    qsizetype tail = 0;
    while (tail < shorter - head &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    return (before.size() - head - tail) + (after.size() - head - tail);
}

// Starts the history again, keeping the text, the cursor and the selection as they are. Qt
// empties an edit line's history whenever its text is set.
void restartHistory(QLineEdit* edit) {
    const int cursor = edit->cursorPosition();
    const int selectionStart = edit->selectionStart();
    const int selectionLength = edit->selectionLength();
    {
        const QSignalBlocker quiet(edit);
        edit->setText(edit->text());
        if (selectionStart >= 0 && selectionLength > 0)
            edit->setSelection(
                cursor == selectionStart ? selectionStart + selectionLength : selectionStart,
                cursor == selectionStart ? -selectionLength : selectionLength);
        else
            edit->setCursorPosition(cursor);
    }
    edit->update();
}

class UndoLimit : public QObject {
public:
    explicit UndoLimit(QLineEdit* edit) : QObject(edit), edit_(edit), text_(edit->text()) {
        edit->installEventFilter(this);
        // A combo box takes the keys itself and hands them to its edit line directly.
        if (auto* combo = qobject_cast<QComboBox*>(edit->parentWidget()))
            combo->installEventFilter(this);
        // Kept until the next change of text, whenever the selection goes.
        QObject::connect(edit, &QLineEdit::selectionChanged, this,
                         [this] { selected_ = selected_ || edit_->hasSelectedText(); });
        QObject::connect(edit, &QLineEdit::textChanged, this, [this](const QString& now) {
            edited_ += recordedCharacters(text_, now, selected_);
            selected_ = edit_->hasSelectedText();
            text_ = now;
            if (edited_ >= kUndoLimit && !pending_) {
                pending_ = true;
                // After the edit line has finished the change it is making.
                QTimer::singleShot(0, this, [this] { restart(); });
            }
        });
    }

protected:
    // The next input starts on the new history, so that the edits after the one that came to
    // the limit stay undoable.
    bool eventFilter(QObject*, QEvent* event) override {
        if (pending_ && isInput(event->type()))
            restart();
        return false;
    }

private:
    static bool isInput(QEvent::Type type) {
        switch (type) {
            case QEvent::ShortcutOverride:
            case QEvent::KeyPress:
            case QEvent::InputMethod:
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::ContextMenu:
            case QEvent::Drop:
                return true;
            default:
                return false;
        }
    }

    void restart() {
        if (!pending_)
            return;
        pending_ = false;
        edited_ = 0;
        restartHistory(edit_);
        text_ = edit_->text();
    }

    QLineEdit* edit_;
    QString text_;
    qsizetype edited_ = 0;
    bool selected_ = false;
    bool pending_ = false;
};

}  // namespace

void limitUndoHistory(QLineEdit* edit) {
    new UndoLimit(edit);
}

}  // namespace screen
