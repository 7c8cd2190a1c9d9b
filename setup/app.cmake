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
  ${CMAKE_CURRENT_SOURCE_DIR}/shortcuts.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/uninstall.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/win32_file.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/resources/setup.rc)

# Only DLLs that Windows always takes from the system folder (known DLLs), so that no
# DLL planted beside Setup.exe can stand in for one of them. Common controls 6 come
# through the manifest, not through an import.
set(SETUP_SYSTEM_DLLS "KERNEL32.dll,USER32.dll,GDI32.dll,ADVAPI32.dll,SHELL32.dll,ole32.dll,msvcrt.dll")

# setup_app_program(target [defines...]): Setup's program from the sources above.
function(setup_app_program target)
  add_executable(${target} WIN32 ${SETUP_APP_SOURCES})
  target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${PROJECT_SOURCE_DIR})
  target_compile_definitions(${target} PRIVATE ${ARGN})
  target_link_libraries(${target} PRIVATE setup_formats quib_text quib_question_box
                        user32 gdi32 shell32 ole32 uuid advapi32)
  target_link_options(${target} PRIVATE -s)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME ${target})
endfunction()

setup_app_program(Setup)
quib_check_imports(Setup "${SETUP_SYSTEM_DLLS}")
if(QUIB_TESTS)
  # The test build: the same program with the seams the end-to-end tests use.
  setup_app_program(SetupTestSeam QUIB_SETUP_TEST_SEAM)
endif()
