# Adds a test that fails when TARGET imports a DLL outside ALLOWED (a comma list) or a
# function newer than Windows 7.
function(quib_check_imports target allowed)
  if(WIN32 AND QUIB_TESTS)
    string(REGEX REPLACE "gcc-posix$|gcc$" "objdump" _objdump "${CMAKE_C_COMPILER}")
    string(REGEX REPLACE "-objdump-posix$" "-objdump" _objdump "${_objdump}")
    add_test(NAME imports_${target}
             COMMAND ${PROJECT_SOURCE_DIR}/tools/check-imports.sh ${_objdump} "${allowed}" $<TARGET_FILE:${target}>)
  endif()
endfunction()
