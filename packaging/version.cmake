# SPDX-License-Identifier: MIT
# The package's version: the program's, then the time of the commit the build comes from, in
# UTC (1.0+git20261226.155654). A later commit's package is newer, so apt upgrades to it, and a
# checkout gives the same version whenever it is built. Outside a git checkout the version is
# the program's alone, unless CATCHUP_PACKAGE_VERSION names one.
#
# Sets CATCHUP_PACKAGE_VERSION, CATCHUP_PACKAGE_DATE (2026-12-26, for the AppStream release) and
# CATCHUP_CHANGELOG_DATE (the changelog's RFC 2822 date) in the caller's scope.
function(catchup_package_version)
    find_package(Git QUIET)
    set(version ${PROJECT_VERSION})
    set(date "2026-12-22")
    set(changelog "Tue, 22 Dec 2026 12:00:00 +0000")
    if(GIT_FOUND)
        execute_process(
            COMMAND ${CMAKE_COMMAND} -E env TZ=UTC LC_ALL=C
                    ${GIT_EXECUTABLE} log -1 --no-show-signature
                    "--date=format-local:%Y%m%d.%H%M%S|%Y-%m-%d|%a, %d %b %Y %H:%M:%S +0000"
                    --format=%cd
            WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
            RESULT_VARIABLE failed OUTPUT_VARIABLE stamp ERROR_QUIET
            OUTPUT_STRIP_TRAILING_WHITESPACE)
        execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --absolute-git-dir
            WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
            OUTPUT_VARIABLE git_dir ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
        if(NOT failed AND stamp MATCHES "^([0-9.]+)\\|([0-9-]+)\\|(.+)$")
            set(version ${PROJECT_VERSION}+git${CMAKE_MATCH_1})
            set(date ${CMAKE_MATCH_2})
            set(changelog ${CMAKE_MATCH_3})
            # A commit or a checkout writes the reflog of HEAD: configure again then.
            if(EXISTS ${git_dir}/logs/HEAD)
                set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY
                             CMAKE_CONFIGURE_DEPENDS ${git_dir}/logs/HEAD)
            endif()
        endif()
    endif()
    if(CATCHUP_PACKAGE_VERSION)
        set(version ${CATCHUP_PACKAGE_VERSION})
    endif()
    set(CATCHUP_PACKAGE_VERSION ${version} PARENT_SCOPE)
    set(CATCHUP_PACKAGE_DATE ${date} PARENT_SCOPE)
    set(CATCHUP_CHANGELOG_DATE ${changelog} PARENT_SCOPE)
endfunction()
