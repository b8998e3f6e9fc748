// SPDX-License-Identifier: MIT
#pragma once

// Qt's raster painting hands large fills and blits to the global thread pool
// and waits for them; a pool thread that cannot be started (no address space
// left) leaves it waiting for ever. Called once the application exists, while
// memory is still to be had, this caps the whole global pool at one thread,
// starts it and keeps it for the life of the program: painting, and anything
// else of Qt's that uses the pool, never needs another.
void keepGlobalPoolAtOneThread();
