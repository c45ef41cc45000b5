// SPDX-License-Identifier: MIT
// Builds Form1 where no widget application exists: "form_before_app none" with no application
// at all, "form_before_app core" with a QCoreApplication only. Printing "built" means the form
// was made without the faces its captions are measured in.
#include <QCoreApplication>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform.h"
#include "screen/form1.h"

int main(int argc, char** argv) {
    useOffscreenUnlessChosen();
    std::unique_ptr<QCoreApplication> core;
    if (argc > 1 && std::strcmp(argv[1], "core") == 0)
        core = std::make_unique<QCoreApplication>(argc, argv);
    Form1 form;
    std::printf("built, Label6 %g wide\n", static_cast<double>(form.Label6.width()));
    return 0;
}
