# Package, catalog and log formats, and the package builder.
add_library(setup_formats STATIC
  ${CMAKE_CURRENT_LIST_DIR}/file_access.cpp
  ${CMAKE_CURRENT_LIST_DIR}/memory_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/names.cpp
  ${CMAKE_CURRENT_LIST_DIR}/uninstall_blocks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/package.cpp
  ${CMAKE_CURRENT_LIST_DIR}/package_integrity.cpp
  ${CMAKE_CURRENT_LIST_DIR}/catalog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/uninstall_log.cpp)
target_include_directories(setup_formats PUBLIC ${PROJECT_SOURCE_DIR})

# In the fuzz build the libraries are instrumented for the fuzzers that link them.
function(setup_fuzz_instrument target)
  if(QUIB_FUZZ)
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link,address,undefined -g -O1)
    target_link_options(${target} INTERFACE -fsanitize=address,undefined)
  endif()
endfunction()
setup_fuzz_instrument(setup_formats)

# The package builder: a description file in, a package data file out.
add_library(setup_package_builder STATIC
  ${CMAKE_CURRENT_LIST_DIR}/package_writer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/package_description.cpp
  ${CMAKE_CURRENT_LIST_DIR}/package_builder.cpp)
target_link_libraries(setup_package_builder PUBLIC setup_formats)
setup_fuzz_instrument(setup_package_builder)
add_executable(quibpack ${CMAKE_CURRENT_LIST_DIR}/quibpack.cpp)
target_link_libraries(quibpack PRIVATE setup_package_builder)
