# scripts/package builds a Debian package of what `cmake --install` puts in place.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pendulix)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${PENDULIX_MAINTAINER_NAME} <${PENDULIX_MAINTAINER_EMAIL}>")
set(CPACK_PACKAGE_CONTACT "${PENDULIX_MAINTAINER_EMAIL}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${PROJECT_HOMEPAGE_URL}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "desktop scheduler for programs, alarms and keystrokes")
# CPack puts the summary first and indents these lines itself.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Pendulix keeps a table of scheduled items and carries each out when it
falls due, to the second: it starts programs and types keys into them,
shows alarms with a sound, types keys into open windows, ends the session
and runs lists of items while their conditions hold. Items run by day of
the week or by date, with repetitions.

Pendulix needs an X11 session.")
# The libraries the program links come from dpkg-shlibdeps; the sound back end is loaded at run
# time, so it is named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "gstreamer1.0-plugins-good")
include(CPack)
