// SPDX-License-Identifier: MIT
#include "screen/qt/ximages.h"

#include <QByteArray>
#include <QtGlobal>

namespace screen {

// Sets the variable only when it is absent; an empty value counts as set.
void sendWindowImagesByCopy() {
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
}

}  // namespace screen
