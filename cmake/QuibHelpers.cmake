# Adds a test that fails when TARGET imports a DLL outside ALLOWED (a comma list) or a
# function newer than Windows 7; a further argument WIDE also fails it on an ANSI function.
function(quib_check_imports target allowed)
  if(WIN32 AND QUIB_TESTS)
    string(REGEX REPLACE "gcc-posix$|gcc$" "objdump" _objdump "${CMAKE_C_COMPILER}")
    string(REGEX REPLACE "-objdump-posix$" "-objdump" _objdump "${_objdump}")
    set(_wide)
    if("WIDE" IN_LIST ARGN)
      set(_wide --wide)
    endif()
    add_test(NAME imports_${target}
             COMMAND ${PROJECT_SOURCE_DIR}/tools/check-imports.sh ${_objdump} "${allowed}" ${_wide}
                     $<TARGET_FILE:${target}>)
  endif()
endfunction()

# The code of the shipped programs is built small on Windows: optimised for size, without
# exceptions, RTTI and (32-bit) unwind tables. The libraries of which a program calls only
# some functions (quib_shipped_library_code) put each function in a section of its own, so
# that the link of a program (quib_shipped_program) leaves out every function nothing
# calls; the others keep one code section per file, as each section's size is rounded up
# to four bytes, which would cost every function up to three. No data sections:
# zero-filled data would then take file bytes. 64-bit Windows
# unwinds every frame through its tables (exceptions of the system, stack walks), so they
# stay there. 32-bit code keeps the stack at the 4-byte alignment the platform's calling
# convention gives (no code of ours needs more; the compiler realigns for data that
# does) and needs no frame pointer: together 1.7 KB of Quib's code. The code must not
# bring the C++ runtime back (a function-local static with a run-time initialiser, a
# nothrow new, thread_local, std::thread); the size test fails when it does. Tests and
# tools keep the full runtime.
#
# quib_stack_protected(target...): every function of the targets with an array or an
# address-taken local on its stack checks a canary before it returns
# (-fstack-protector-strong), and a failed check ends the program at once. The canary and
# that end are common/stack_guard.cpp's, not libssp's, which would bring its messages, its
# unwind tables and a cryptographic provider loaded at start-up. Its constructor makes the
# guard, so an entry point has to run the constructors before anything that checks the
# guard returns. The shipped programs go without it, for want of room: it costs
# Quib.exe 5.5 KB and Setup.exe 5 KB, more than their limits leave; the stack_guard test
# keeps it working for the day they have room.
function(quib_stack_protected)
  foreach(target ${ARGN})
    target_compile_options(${target} PRIVATE -fstack-protector-strong)
    target_link_libraries(${target} PUBLIC quib_stack_guard)
  endforeach()
endfunction()

# No jump tables: each of their entries is an absolute address with a relocation. Data
# only at the alignment its type needs: by default every array of 32 bytes or more starts
# on a 32-byte boundary (for vector loads the programs never make), which pads the
# constant tables and texts with up to 31 bytes each.
set(QUIB_SHIPPED_CXX_OPTIONS -Oz -fno-exceptions -fno-rtti -fno-jump-tables -malign-data=abi)
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  list(APPEND QUIB_SHIPPED_CXX_OPTIONS -fno-asynchronous-unwind-tables -mpreferred-stack-boundary=2
       -fomit-frame-pointer)
endif()
function(quib_shipped_code)
  if(WIN32)
    foreach(target ${ARGN})
      target_compile_options(${target} PRIVATE "$<$<COMPILE_LANGUAGE:CXX>:${QUIB_SHIPPED_CXX_OPTIONS}>")
    endforeach()
  endif()
endfunction()
function(quib_shipped_library_code)
  quib_shipped_code(${ARGN})
  if(WIN32)
    set_property(TARGET ${ARGN} APPEND PROPERTY COMPILE_OPTIONS "$<$<COMPILE_LANGUAGE:CXX>:-ffunction-sections>")
  endif()
endfunction()

# A shipped program starts at common/program_entry.cpp instead of MinGW's start-up code
# (-nostartfiles), and calls wWinMain. Not -flto: binutils 2.40's ld crashes on it
# together with -nostartfiles unless the relocations are dropped, and they stay (ASLR).
# It is linked without a time stamp (so that the same sources give the same bytes), and
# 32-bit ones say that they have no SEH handler (the code has no SEH frames and no
# exceptions), so that the system never runs one from the image. The pe_flags test checks
# all of it with the rest of the PE hardening.
function(quib_shipped_program target)
  quib_shipped_code(${target})
  if(WIN32)
    target_sources(${target} PRIVATE $<TARGET_OBJECTS:quib_program_entry>)
    target_link_options(${target} PRIVATE -nostartfiles -Wl,--gc-sections -Wl,--no-insert-timestamp)
    if(CMAKE_SIZEOF_VOID_P EQUAL 4)
      target_link_options(${target} PRIVATE -Wl,--no-seh)
    endif()
  endif()
endfunction()

# Adds the test that fails when a shipped program of the 32-bit build, stripped, is larger
# than its limit (Quib.exe 80 KiB, Setup.exe 64 KiB) and prints both sizes.
function(quib_check_sizes)
  if(WIN32 AND QUIB_TESTS AND CMAKE_SYSTEM_PROCESSOR STREQUAL "i686" AND TARGET Quib AND TARGET Setup)
    string(REGEX REPLACE "gcc-posix$|gcc$" "strip" _strip "${CMAKE_C_COMPILER}")
    string(REGEX REPLACE "-strip-posix$" "-strip" _strip "${_strip}")
    add_test(NAME shipped_sizes
             COMMAND ${PROJECT_SOURCE_DIR}/tools/check-size.sh ${_strip}
                     $<TARGET_FILE:Quib> 81920 $<TARGET_FILE:Setup> 65536)
  endif()
endfunction()

# Writes the manifest file source into folder, without its comments and with no blanks
# between its elements: the manifest the program carries, a few hundred bytes shorter than
# the one kept readable in the sources. The copy is made anew whenever the source changes.
function(quib_compact_manifest source folder)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
  file(READ ${source} text)
  string(FIND "${text}" "<!--" start)
  while(start GREATER -1)
    string(FIND "${text}" "-->" end)
    math(EXPR after "${end} + 3")
    string(SUBSTRING "${text}" 0 ${start} before)
    string(SUBSTRING "${text}" ${after} -1 rest)
    set(text "${before}${rest}")
    string(FIND "${text}" "<!--" start)
  endwhile()
  string(REGEX REPLACE "[ \t\r\n]+" " " text "${text}")
  string(REPLACE "> <" "><" text "${text}")
  string(STRIP "${text}" text)
  get_filename_component(name ${source} NAME)
  file(WRITE ${folder}/${name} "${text}")
endfunction()

# Adds the test that fails when a shipped program lacks its PE hardening (tools/check-pe.py).
function(quib_check_pe_flags)
  if(WIN32 AND QUIB_TESTS AND TARGET Quib AND TARGET Setup)
    add_test(NAME pe_flags
             COMMAND python3 ${PROJECT_SOURCE_DIR}/tools/check-pe.py
                     $<TARGET_FILE:Quib> $<TARGET_FILE:Setup>)
  endif()
endfunction()
