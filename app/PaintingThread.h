// SPDX-License-Identifier: MIT
#pragma once

// Qt's raster painting hands large fills and blits to the global thread pool
// and waits for them; a pool thread that cannot be started (no address space
// left) leaves it waiting for ever. Called once the application exists, while
// memory is still to be had, this starts the one pool thread painting will
// ever use and keeps it for the life of the program.
void keepOnePaintingThread();
