// SPDX-License-Identifier: MIT
#pragma once
// How the window's pixels reach an X server. Through shared memory Qt must wait on a round trip
// to the server before it draws into the shared image again, and a run draws on every step; a
// step's few small rectangles cost less copied through the connection (autorun_x11_bench
// measures both).

namespace screen {

// Before the application object. A QT_XCB_NO_MITSHM the user has set is kept; other platforms
// ignore it.
void sendWindowImagesByCopy();

}  // namespace screen
