# `cpack -G DEB` in the build folder makes a Debian package of the program.
set(CPACK_PACKAGE_NAME vkcalc)
set(CPACK_PACKAGE_VENDOR "VK Calculator team")
set(CPACK_PACKAGE_CONTACT "VK Calculator team <vkcalc@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Experience calculator for the role-playing game Varkmoor")
set(CPACK_PACKAGE_DESCRIPTION [[
VK Calculator plans a Varkmoor character: raise each of the four skills
(Melee, Ranged, Nature Magic and Combat Magic) with its slider, in steps
of a hundredth of a level, and the window shows at once the experience each
level takes, the overall Uber level, Strength, Dexterity and Intelligence,
hit points and mana.

Skills can be locked in an order and advanced together by a tenth or a
whole level at a time. Every control works from the keyboard and is named
for screen readers.]])
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://vkcalc.example.org/")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)  # a tool beside the game, installed to /usr/bin
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)  # the Qt and C++ libraries, found from the binary
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")  # the platform plugins are loaded, not linked
# Native Wayland instead of XWayland: crisp under fractional scaling.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation, qt6-wayland")
set(CPACK_STRIP_FILES ON)
# Only the program: the test and benchmark libraries stay out of the package.
set(CPACK_COMPONENTS_ALL Unspecified)
include(CPack)

# The licence and the history, where Debian looks for them; the changelog
# compressed as Debian wants it (gzip -9n: no name, no time stamp).
if(UNIX AND NOT APPLE)
  include(GNUInstallDirs)
  set(debian ${PROJECT_SOURCE_DIR}/packaging/debian)
  set(changelog ${PROJECT_BINARY_DIR}/changelog.gz)
  add_custom_command(OUTPUT ${changelog}
                     COMMAND sh -c "gzip -9nc \"$1\" > \"$2\"" sh ${debian}/changelog ${changelog}
                     DEPENDS ${debian}/changelog VERBATIM)
  add_custom_target(vkcalc_changelog ALL DEPENDS ${changelog})
  install(FILES ${debian}/copyright ${changelog} DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()
