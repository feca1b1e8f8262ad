# The Windows program as a user gets it: one quorvel.exe with freeglut and
# the C and C++ runtimes linked in, carrying its version resource, zipped
# beside a read-me and the licence with the notices of what it contains.
enable_language(RC)
configure_file(${CMAKE_CURRENT_LIST_DIR}/quorvel.rc.in ${CMAKE_CURRENT_BINARY_DIR}/packaging/quorvel.rc
               @ONLY)
target_sources(quorvel PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/packaging/quorvel.rc)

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
