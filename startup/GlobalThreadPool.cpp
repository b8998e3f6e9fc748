// SPDX-License-Identifier: MIT
#include "startup/GlobalThreadPool.h"

#include <QThreadPool>

void keepGlobalPoolAtOneThread() {
    QThreadPool* pool = QThreadPool::globalInstance();
    // Never expires, so it need not be started again when memory is short;
    // the only one, so no other is ever started.
    pool->setExpiryTimeout(-1);
    pool->setMaxThreadCount(1);
    pool->start([] {});
}
