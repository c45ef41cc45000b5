// SPDX-License-Identifier: MIT
#include "screen/qt/threads.h"

#include <malloc.h>
#include <pthread.h>
#include <unistd.h>

#include <QString>
#include <QtGlobal>
#include <cstdio>

namespace screen {
namespace {

// The pool's threads only draw spans of pictures and fills.
constexpr std::size_t kThreadStack = 512 * 1024;

QtMessageHandler previousHandler = nullptr;

void handleMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (previousHandler)
        previousHandler(type, context, message);
    // Qt reports it as a warning or, with the system's reason, as a critical message.
    if ((type == QtWarningMsg || type == QtCriticalMsg) &&
        message.startsWith(QLatin1String("QThread::start: Thread creation error"))) {
        std::fprintf(stderr,
                     "catchup: the system refused to start a thread (too little memory or "
                     "address space?); the program ends.\n");
        std::fflush(stderr);
        _exit(1);
    }
}

}  // namespace

void makeThreadsCheap() {
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) == 0) {
        pthread_attr_setstacksize(&attributes, kThreadStack);
        pthread_setattr_default_np(&attributes);
        pthread_attr_destroy(&attributes);
    }
    mallopt(M_ARENA_MAX, 2);
}

void endWhenAThreadIsRefused() {
    previousHandler = qInstallMessageHandler(handleMessage);
}

}  // namespace screen
