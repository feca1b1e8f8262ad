# The Windows program as a user gets it: one quorvel.exe with freeglut and
# the C and C++ runtimes linked in, carrying its icon and version resource, zipped
# beside a read-me and the licence with the notices of what it contains.
enable_language(RC)

# Quorvel's icon, the package's drawing, at the sizes Explorer and the
# taskbar ask for: each rendered from the SVG, then gathered into one .ico
# (the 256-pixel image stored as PNG, as Windows expects).
find_program(QUORVEL_RSVG_CONVERT rsvg-convert)
find_program(QUORVEL_ICOTOOL icotool)
if(NOT QUORVEL_RSVG_CONVERT OR NOT QUORVEL_ICOTOOL)
  message(FATAL_ERROR "The Windows icon needs rsvg-convert and icotool: "
                      "install Debian's librsvg2-bin and icoutils")
endif()
set(quorvel_icon_dir ${CMAKE_CURRENT_BINARY_DIR}/packaging/icon)
set(QUORVEL_ICON ${CMAKE_CURRENT_BINARY_DIR}/packaging/quorvel.ico)
set(quorvel_icon_pngs)
foreach(size 16 24 32 48 256)
  set(png ${quorvel_icon_dir}/quorvel-${size}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${quorvel_icon_dir}
    COMMAND ${QUORVEL_RSVG_CONVERT} -w ${size} -h ${size} -o ${png}
            ${CMAKE_CURRENT_LIST_DIR}/quorvel.svg
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/quorvel.svg VERBATIM)
  list(APPEND quorvel_icon_pngs ${png})
endforeach()
list(POP_BACK quorvel_icon_pngs quorvel_icon_256)
add_custom_command(OUTPUT ${QUORVEL_ICON}
  COMMAND ${QUORVEL_ICOTOOL} -c -o ${QUORVEL_ICON} ${quorvel_icon_pngs} -r ${quorvel_icon_256}
  DEPENDS ${quorvel_icon_pngs} ${quorvel_icon_256} VERBATIM)
add_custom_target(quorvel_icon DEPENDS ${QUORVEL_ICON})
add_dependencies(quorvel quorvel_icon)

configure_file(${CMAKE_CURRENT_LIST_DIR}/quorvel.rc.in ${CMAKE_CURRENT_BINARY_DIR}/packaging/quorvel.rc
               @ONLY)
target_sources(quorvel PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/packaging/quorvel.rc)
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/packaging/quorvel.rc PROPERTIES
                            OBJECT_DEPENDS ${QUORVEL_ICON})

if(MINGW)
  # No runtime DLLs to ship, and no link time in the header, so the same
  # sources give the same file.
  target_link_options(quorvel PRIVATE -static-libgcc -static-libstdc++ -static
                      -Wl,--no-insert-timestamp)
endif()

file(READ ${PROJECT_SOURCE_DIR}/LICENSE quorvel_licence)
file(READ ${CMAKE_CURRENT_LIST_DIR}/notices-windows.txt quorvel_notices)
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/packaging/LICENSE.txt
     "Quorvel\n=======\n\n${quorvel_licence}\n\n${quorvel_notices}")

install(TARGETS quorvel RUNTIME DESTINATION .)
if(TARGET FreeGLUT::freeglut)
  # A freeglut DLL build: it has to go beside the program.
  install(FILES $<TARGET_FILE:FreeGLUT::freeglut> DESTINATION .)
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/windows-readme.txt.in
               ${CMAKE_CURRENT_BINARY_DIR}/packaging/README.txt @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/packaging/README.txt DESTINATION .)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/packaging/LICENSE.txt DESTINATION .)
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME quorvel-${PROJECT_VERSION}-windows-x86_64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_STRIP_FILES ON)
include(CPack)
