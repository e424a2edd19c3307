# ZQF_SANITIZE: sanitizers compiled into every target, modules included, e.g. "address;undefined"
# or "thread". ZQF_FUZZ adds libFuzzer's coverage instrumentation to every target and builds the
# fuzz targets; it needs clang.
set(ZQF_SANITIZE "" CACHE STRING "Sanitizers for every target: address;undefined or thread")
option(ZQF_FUZZ "Instrument every target for libFuzzer and build the fuzz targets (clang)" OFF)

if(ZQF_SANITIZE)
  list(JOIN ZQF_SANITIZE "," zqf_sanitizers)
  add_compile_options(-fsanitize=${zqf_sanitizers} -fno-omit-frame-pointer -g)
  add_link_options(-fsanitize=${zqf_sanitizers})
  if("undefined" IN_LIST ZQF_SANITIZE)
    # A report stops the program, so a test cannot pass over undefined behaviour.
    add_compile_options(-fno-sanitize-recover=all)
  endif()
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC's flow analysis over instrumented code reports libstdc++'s own std::function members
    # inside std::regex as maybe uninitialised; a warning that only instrumentation produces must
    # not fail a build where warnings are errors.
    add_compile_options(-Wno-maybe-uninitialized)
  endif()
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    # clang links the sanitizer runtimes into the executable alone, and the modules take them
    # from the program that loads them; their --no-undefined is lifted once they exist.
    cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL zqf_modules_use_loader_runtime)
  endif()
endif()

if(ZQF_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "ZQF_FUZZ needs clang (libFuzzer)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

function(zqf_modules_use_loader_runtime)
  foreach(module zqf_clamp zqf_soft_clip zqf_ofx)
    if(TARGET ${module})
      target_link_options(${module} PRIVATE "LINKER:-z,undefs")
    endif()
  endforeach()
endfunction()
