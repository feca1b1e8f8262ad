# What a Linux install holds, and the Debian package CPack makes of it:
# the program, its manual page, a desktop entry with its icons, and the
# copyright file and changelog where Debian keeps them. Every file takes the
# version from project(); dates come from SOURCE_DATE_EPOCH when it is set,
# so a release build is the same from run to run.
include(GNUInstallDirs)

find_program(QUORVEL_GZIP gzip REQUIRED)
string(TIMESTAMP QUORVEL_MAN_DATE "%Y-%m-%d" UTC)
set(QUORVEL_MAINTAINER "The Quorvel authors <quorvel@users.noreply.invalid>")
string(TIMESTAMP QUORVEL_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)

# Compressed as Debian's tools do: the highest level, no name or time stored.
function(quorvel_gzip_configured template output)
  configure_file(${template} ${CMAKE_CURRENT_BINARY_DIR}/packaging/${output} @ONLY)
  add_custom_command(
    OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/packaging/${output}.gz
    COMMAND ${QUORVEL_GZIP} -9nkf ${output}
    DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/packaging/${output}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/packaging
    COMMENT "Compressing ${output}")
endfunction()
quorvel_gzip_configured(${CMAKE_CURRENT_LIST_DIR}/quorvel.1.in quorvel.1)
quorvel_gzip_configured(${CMAKE_CURRENT_LIST_DIR}/changelog.in changelog)
add_custom_target(quorvel_docs ALL DEPENDS
  ${CMAKE_CURRENT_BINARY_DIR}/packaging/quorvel.1.gz
  ${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog.gz)

install(TARGETS quorvel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Stripped as Debian's own tooling strips: the symbols, and the compiler's
# .comment and .note sections, which only record how it was built.
install(CODE "set(QUORVEL_OBJCOPY \"${CMAKE_OBJCOPY}\")")
install(CODE [[
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND "${QUORVEL_OBJCOPY}" --remove-section=.comment --remove-section=.note
                    "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/bin/quorvel" COMMAND_ERROR_IS_FATAL ANY)
  endif()
]])
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/packaging/quorvel.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/quorvel.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/quorvel.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/quorvel-48.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/48x48/apps RENAME quorvel.png)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright
              ${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvel)
set(CPACK_PACKAGE_VENDOR "The Quorvel authors")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${QUORVEL_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "interactive study of a cubic Bezier curve's extremes and inflections")
# The summary is the synopsis line; this is the extended description.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Quorvel shows one planar cubic Bezier curve in a window, with its control
polygon and four control points that can be dragged with the mouse. On
every redraw it finds the curve's axis-extreme points (vertical or
horizontal tangents), its inflection points and its curvature extremes,
marks each with a coloured disc and writes one coloured line for each to
standard output, which can be redirected to keep the report.")
include(CPack)
