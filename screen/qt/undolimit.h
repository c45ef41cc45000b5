// SPDX-License-Identifier: MIT
#pragma once
// Bounds what a text box keeps for undo. Qt's edit line keeps every character typed, pasted or
// removed in its undo history for as long as the box lives, so a text pasted over and over
// grows it without end (about 1 MB per 32 KB paste). Once the edits since the history began
// come to kUndoLimit characters, the history starts again from the text as it stands: undo
// still takes back the recent small edits, never more than that much.

class QLineEdit;

namespace screen {

constexpr int kUndoLimit = 64 * 1024;

void limitUndoHistory(QLineEdit* edit);

}  // namespace screen
