# SPDX-License-Identifier: MIT
# Who publishes the package: its Maintainer field and the signature of its changelog. A local
# build gets a placeholder that no one can take for a person; a release build refuses it, so a
# published package always names someone who answers for it. Read before project() so that a
# release build with no maintainer stops at once.
set(CATCHUP_MAINTAINER_PLACEHOLDER "catchup local build <catchup@localhost>"
    CACHE INTERNAL "The maintainer that local builds name")
set(CATCHUP_MAINTAINER "${CATCHUP_MAINTAINER_PLACEHOLDER}"
    CACHE STRING "The package's maintainer, as: Full Name <address>")
option(CATCHUP_RELEASE "Build the package for publishing: needs a real CATCHUP_MAINTAINER" OFF)

if(CATCHUP_RELEASE)
    if(CATCHUP_MAINTAINER STREQUAL CATCHUP_MAINTAINER_PLACEHOLDER)
        message(FATAL_ERROR "CATCHUP_RELEASE needs the publisher's name and address: "
                            "-DCATCHUP_MAINTAINER=\"Full Name <address>\"")
    endif()
    # One name, one address with a dot in its domain, as Debian's Maintainer field wants.
    if(NOT CATCHUP_MAINTAINER MATCHES "^[^<>@,]*[^<>@, ] <[^<>@ ]+@[^<>@ ]+\\.[^<>@ .]+>$")
        message(FATAL_ERROR "CATCHUP_MAINTAINER is not of the form Full Name <address>: "
                            "\"${CATCHUP_MAINTAINER}\"")
    endif()
endif()
