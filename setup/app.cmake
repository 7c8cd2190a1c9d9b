# Setup.exe and its dist folder.
set(SETUP_APP_SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/bounded_text.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/extraction.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/folders.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/install.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/installer_window.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/registry_entry.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/report.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/self_removal.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/setup_state.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/shell_start.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/shortcuts.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/system_calls.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/uninstall.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/win32_file.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/resources/setup.rc)

# Only DLLs that Windows always takes from the system folder (known DLLs), so that no
# DLL planted beside Setup.exe can stand in for one of them. SHELL32 and OLE32 are
# loaded at run time from the system folder (system_calls.cpp); common controls 6 come
# through the manifest, not through an import.
set(SETUP_SYSTEM_DLLS "KERNEL32.dll,USER32.dll,GDI32.dll,ADVAPI32.dll,msvcrt.dll")

# setup_app_program(target [defines...]): Setup's program from the sources above.
function(setup_app_program target)
  add_executable(${target} WIN32 ${SETUP_APP_SOURCES})
  target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${PROJECT_SOURCE_DIR})
  target_compile_definitions(${target} PRIVATE ${ARGN})
  target_link_libraries(${target} PRIVATE setup_formats quib_text quib_question_box
                        user32 gdi32 uuid advapi32)
  target_link_options(${target} PRIVATE -s)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME ${target})
endfunction()

setup_app_program(Setup)
quib_check_imports(Setup "${SETUP_SYSTEM_DLLS}")
if(QUIB_TESTS)
  # The test build: the same program with the seams the end-to-end tests use.
  setup_app_program(SetupTestSeam QUIB_SETUP_TEST_SEAM)
endif()

# The package builder has to run on the build machine. A cross build compiles a copy of
# it for the host from the same sources.
if(CMAKE_CROSSCOMPILING)
  find_program(QUIB_HOST_CXX NAMES c++ g++ clang++ REQUIRED)
  set(SETUP_HOST_QUIBPACK ${CMAKE_BINARY_DIR}/host/quibpack)
  set(_sources $<TARGET_PROPERTY:setup_formats,SOURCES> $<TARGET_PROPERTY:setup_package_builder,SOURCES>
               $<TARGET_PROPERTY:quibpack,SOURCES>)
  add_custom_command(OUTPUT ${SETUP_HOST_QUIBPACK}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/host
    COMMAND ${QUIB_HOST_CXX} -std=c++20 -O1 -I${PROJECT_SOURCE_DIR} ${_sources} -o ${SETUP_HOST_QUIBPACK}
    DEPENDS ${_sources}
    COMMAND_EXPAND_LISTS
    COMMENT "Building quibpack for the build machine")
  add_custom_target(host_quibpack DEPENDS ${SETUP_HOST_QUIBPACK})
else()
  set(SETUP_HOST_QUIBPACK $<TARGET_FILE:quibpack>)
  add_custom_target(host_quibpack DEPENDS quibpack)
endif()

# dist/: Setup.exe and the timer's package, ready to copy to a Windows machine.
set(SETUP_DIST ${CMAKE_BINARY_DIR}/dist)
if(TARGET Quib)
  set(SETUP_SOURCE ${CMAKE_CURRENT_SOURCE_DIR})
  set(SETUP_DIST_SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/dist)
  set(SETUP_QUIB_FOLDER ${CMAKE_BINARY_DIR}/bin)
  configure_file(${CMAKE_CURRENT_SOURCE_DIR}/dist/Quib.description.in
                 ${CMAKE_BINARY_DIR}/Quib.description @ONLY)
  add_custom_command(OUTPUT ${SETUP_DIST}/Quib.INA ${SETUP_DIST}/Setup.exe
    COMMAND ${CMAKE_COMMAND} -E make_directory ${SETUP_DIST}
    COMMAND ${SETUP_HOST_QUIBPACK} ${CMAKE_BINARY_DIR}/Quib.description ${SETUP_DIST}/Quib.INA
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:Setup> ${SETUP_DIST}/Setup.exe
    DEPENDS host_quibpack Setup Quib ${CMAKE_BINARY_DIR}/Quib.description
            ${CMAKE_CURRENT_SOURCE_DIR}/Licence.txt ${CMAKE_CURRENT_SOURCE_DIR}/dist/DefSet.txt
    COMMENT "Making dist/ with Setup.exe and Quib.INA")
  add_custom_target(setup_dist ALL DEPENDS ${SETUP_DIST}/Quib.INA ${SETUP_DIST}/Setup.exe)
else()
  message(STATUS "dist/ waits for the timer's target Quib")
endif()
