# SPDX-License-Identifier: MIT
# The hardening flags that Debian builds its packages with, as dpkg-buildflags gives them, with
# immediate binding (bindnow) too. The build type keeps choosing optimisation and debug
# information, so -g, -O and the path map for reproducible builds are left out.
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
# The sanitizers see through their own copies of the C library's functions, which the fortified
# ones would bypass. WebAssembly has no use for them.
if(DPKG_BUILDFLAGS AND NOT CATCHUP_SANITIZE AND NOT CATCHUP_FUZZ AND NOT EMSCRIPTEN)
    set(harden_default ON)
else()
    set(harden_default OFF)
endif()
option(CATCHUP_HARDEN "Build with Debian's hardening flags (dpkg-buildflags)" ${harden_default})

function(catchup_buildflags name result)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                ${DPKG_BUILDFLAGS} --get ${name}
        OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    list(FILTER flags EXCLUDE REGEX "^-g$|^-O|^-ffile-prefix-map=")
    # The fortified functions need an optimised build; without one the C library only warns.
    if(NOT CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
        list(FILTER flags EXCLUDE REGEX "^-D_FORTIFY_SOURCE")
    endif()
    set(${result} ${flags} PARENT_SCOPE)
endfunction()

if(CATCHUP_HARDEN)
    if(NOT DPKG_BUILDFLAGS)
        message(FATAL_ERROR "CATCHUP_HARDEN needs dpkg-buildflags (Debian package dpkg-dev)")
    endif()
    catchup_buildflags(CPPFLAGS cppflags)
    catchup_buildflags(CXXFLAGS cxxflags)
    catchup_buildflags(LDFLAGS ldflags)
    add_compile_options(${cppflags} ${cxxflags})
    add_link_options(${ldflags})
    message(STATUS "Hardening flags: ${cppflags} ${cxxflags} ${ldflags}")
endif()
