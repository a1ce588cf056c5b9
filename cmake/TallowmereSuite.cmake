# The suite around the two programs: the stand-in menu KELDRAMO.EXE
# (keldramo), the tallowmere command, and the install rules for the
# programs, the help files and the manual pages.
include(GNUInstallDirs)

tallowmere_objects(obj_menu GLOBS src/menu/*.cpp)
tallowmere_objects(obj_cli GLOBS src/cli/*.cpp)
# Where tallowmere init finds the help files: share/tallowmere of the
# installation, or the source tree's demo folder when run from a build tree.
target_compile_definitions(obj_cli PRIVATE
  TALLOWMERE_DATA_DIR="${CMAKE_INSTALL_FULL_DATADIR}/tallowmere"
  TALLOWMERE_SOURCE_DATA_DIR="${PROJECT_SOURCE_DIR}/demo")
set_property(SOURCE src/suite/command_line.cpp APPEND PROPERTY COMPILE_DEFINITIONS
  TALLOWMERE_VERSION="${PROJECT_VERSION}")

add_executable(keldramo src/app/keldramo.cpp $<TARGET_OBJECTS:obj_menu>)
target_link_libraries(keldramo PRIVATE tallowmere_base)
add_executable(tallowmere src/app/tallowmere.cpp $<TARGET_OBJECTS:obj_cli> $<TARGET_OBJECTS:obj_menu>)
target_link_libraries(tallowmere PRIVATE veldor_core)

set(suite_programs keldramo tallowmere)
foreach(program IN ITEMS veldor mardeli)
  if(TARGET ${program})
    list(APPEND suite_programs ${program})
  endif()
endforeach()
install(TARGETS ${suite_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES demo/HELPGENL.OVL demo/HELPSEC5.OVL DESTINATION ${CMAKE_INSTALL_DATADIR}/tallowmere)
file(GLOB suite_manual_pages CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/man/*.1)
install(FILES ${suite_manual_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
