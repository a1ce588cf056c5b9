# The suite around the two programs: the stand-in menu KELDRAMO.EXE
# (keldramo), the tallowmere command, and the install rules for the
# programs, the help files and the manual pages.
include(GNUInstallDirs)

# Where tallowmere init finds the help files: share/tallowmere of the
# installation, or the source tree's demo folder when run from a build tree.
target_compile_definitions(tallowmere_cli PRIVATE
  TALLOWMERE_DATA_DIR="${CMAKE_INSTALL_FULL_DATADIR}/tallowmere"
  TALLOWMERE_SOURCE_DATA_DIR="${PROJECT_SOURCE_DIR}/demo")
set_property(SOURCE src/suite/command_line.cpp APPEND PROPERTY COMPILE_DEFINITIONS
  TALLOWMERE_VERSION="${PROJECT_VERSION}")

add_executable(keldramo src/app/keldramo.cpp)
target_link_libraries(keldramo PRIVATE tallowmere_menu)
target_link_options(keldramo PRIVATE LINKER:--as-needed)
add_executable(tallowmere src/app/tallowmere.cpp)
target_link_libraries(tallowmere PRIVATE tallowmere_cli)
add_dependencies(tallowmere tallowmere_pdf_module)

install(TARGETS veldor mardeli keldramo tallowmere RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS tallowmere_pdf_module LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/tallowmere)
install(FILES demo/HELPGENL.OVL demo/HELPSEC5.OVL DESTINATION ${CMAKE_INSTALL_DATADIR}/tallowmere)
file(GLOB suite_manual_pages CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/man/*.1)
install(FILES ${suite_manual_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
