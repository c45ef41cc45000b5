// SPDX-License-Identifier: MIT
#pragma once
// Threads under an address-space limit. Qt draws large fills on a pool of threads that it
// starts as it needs them, and when the system refuses one it waits for ever for work that
// thread was to do. Each thread costs address space for its stack (8 MiB by default) and for a
// malloc arena of its own (64 MiB reserved), so a limit of a few hundred megabytes refuses them.

namespace screen {

// Before the application object: new threads get small stacks and share few malloc arenas, so
// that they fit where the defaults would not.
void makeThreadsCheap();

// After it: a thread that Qt cannot start ends the program at once with a message and status
// 1, where Qt would wait for it for ever.
void endWhenAThreadIsRefused();

}  // namespace screen
