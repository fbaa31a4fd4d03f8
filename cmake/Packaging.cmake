# `cpack -G DEB` in the build folder makes a Debian package of the program.
set(CPACK_PACKAGE_NAME vkcalc)
set(CPACK_PACKAGE_VENDOR "VK Calculator team")
set(CPACK_PACKAGE_CONTACT "VK Calculator team <vkcalc@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Experience calculator for the role-playing game Varkmoor")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)  # the Qt and C++ libraries, found from the binary
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")  # the platform plugins are loaded, not linked
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation")
set(CPACK_STRIP_FILES ON)
# Only the program: the test and benchmark libraries stay out of the package.
set(CPACK_COMPONENTS_ALL Unspecified)
include(CPack)
