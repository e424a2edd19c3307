# The MinGW-w64 build of both modules against a vendor SDK's header folders, with stand-ins for
# the vendor's headers written here: each includes our declarations from sdk/ and adds what makes
# a vendor's headers hard to build against, a platform header that stops unless the build defines
# WIN_ENV and lines that raise warnings (a pragma of another compiler, a packing change in one
# header undone in another). With the platform's defines in CMAKE_CXX_FLAGS, as the README gives
# them, and warnings as errors the build must succeed: the define reaches every object, the
# clang-built vector sources included, and the folders are system folders for both compilers.
# Without the define it must fail, every error being the stand-in's #error. The vector sources
# are the effects' host-neutral core and include no vendor header, so that the define reaches
# them is read from their compile commands.
#
# cmake -DSOURCE_DIR=... -DWORK_DIR=... -DGENERATOR=... -DTOOLCHAIN_FILE=... -DBUILD_TYPE=...
#   -DBOOST_SOURCE_DIR=... -DBOOST_THREAD_LIBRARY=... -P VendorHeadersBuild.cmake
# GENERATOR is a Ninja one. The Boost.Thread library is the one the calling build made; only the
# two modules are built.
cmake_minimum_required(VERSION 3.20)

# A header is rewritten only when its text changes, so that a second run rebuilds nothing it need
# not.
function(write_header name text)
  set(path ${sdk}/${name})
  if(EXISTS ${path})
    file(READ ${path} old)
    if(old STREQUAL text)
      return()
    endif()
  endif()
  file(WRITE ${path} "${text}")
endfunction()

set(sdk ${WORK_DIR}/sdk)
file(MAKE_DIRECTORY ${sdk})
set(platform_error "stand-in vendor header: no platform defined")
write_header(StandInPlatform.h "#ifndef WIN_ENV\n#error \"${platform_error}\"\n#endif\n")
write_header(StandInPackBegin.h "#pragma pack(push, 8)\n")
write_header(StandInPackEnd.h "#pragma pack(pop)\n")
# header name, then what it includes of ours
foreach(entry "AE_Effect.h;AE_Effect.h" "AE_EffectSuites.h;AE_EffectSuites.h" "AE_EffectCB.h;"
        "AE_EffectCBSuites.h;" "SPBasic.h;")
  list(GET entry 0 header)
  list(GET entry 1 ours)
  set(text "#pragma once\n#include \"StandInPlatform.h\"\n#pragma warning(disable : 4100)\n")
  if(ours)
    string(APPEND text "#include \"StandInPackBegin.h\"\n"
      "#include \"${SOURCE_DIR}/sdk/${ours}\"\n#include \"StandInPackEnd.h\"\n")
  endif()
  write_header(${header} "${text}")
endforeach()

# Configures and builds the two modules in WORK_DIR/name with the given CMAKE_CXX_FLAGS, CI's
# warnings as errors on; result and output go to the caller's variables.
function(build_modules name flags result_var output_var)
  set(dir ${WORK_DIR}/${name})
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env CI=true
      ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${dir} -G ${GENERATOR}
      -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN_FILE} -DCMAKE_BUILD_TYPE=${BUILD_TYPE}
      -DZQF_BUILD_TESTS=OFF -DZQF_BOOST_SOURCE_DIR=${BOOST_SOURCE_DIR}
      -DZQF_BOOST_THREAD_LIBRARY=${BOOST_THREAD_LIBRARY} -DZQF_VENDOR_SDK_DIR=${sdk}
      -DCMAKE_CXX_FLAGS=${flags}
    RESULT_VARIABLE configured OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT configured EQUAL 0)
    message(FATAL_ERROR "configuring ${name} failed:\n${output}")
  endif()
  # Ninja tries every object (-k 0), so that the failing build shows each one's errors.
  execute_process(
    COMMAND ${CMAKE_COMMAND} --build ${dir} -j 2 --target zqf_clamp zqf_soft_clip -- -k 0
    RESULT_VARIABLE built OUTPUT_VARIABLE output ERROR_VARIABLE output)
  set(${result_var} ${built} PARENT_SCOPE)
  set(${output_var} "${output}" PARENT_SCOPE)
endfunction()

build_modules(with-platform "-DWIN_ENV=1 -DMSWindows=1 -D_WINDOWS" built output)
if(NOT built EQUAL 0)
  message(FATAL_ERROR "the build with WIN_ENV defined failed:\n${output}")
endif()
set(clang_objects clamp/zqf_clamp_core_ClampKernelAvx2.obj
  soft_clip/zqf_soft_clip_core_SoftClipTableRowsAvx512.obj)
execute_process(COMMAND ninja -C ${WORK_DIR}/with-platform -t commands zqf_clamp zqf_soft_clip
  OUTPUT_VARIABLE commands RESULT_VARIABLE listed)
if(NOT listed EQUAL 0)
  message(FATAL_ERROR "ninja could not list the compile commands")
endif()
foreach(object ${clang_objects})
  if(NOT EXISTS ${WORK_DIR}/with-platform/${object})
    message(FATAL_ERROR "the build with WIN_ENV defined made no ${object}")
  endif()
  if(NOT commands MATCHES "clang[^\n]*-DWIN_ENV=1[^\n]*-o [^\n]*${object}")
    message(FATAL_ERROR "the clang command of ${object} lacks CMAKE_CXX_FLAGS' -DWIN_ENV=1")
  endif()
endforeach()

build_modules(without-platform "" built output)
if(built EQUAL 0)
  message(FATAL_ERROR "the build without WIN_ENV succeeded:\n${output}")
endif()
# GCC reports `error: #error "..."`, clang `error: "..."`.
string(REGEX MATCHALL "[^\n]*error:[^\n]*" errors "${output}")
list(LENGTH errors error_count)
foreach(line IN LISTS errors)
  if(NOT line MATCHES "error: (#error )?\"${platform_error}\"")
    message(FATAL_ERROR "the build without WIN_ENV failed on something else: ${line}\n${output}")
  endif()
endforeach()
# The host glue's objects include the vendor's headers and failed.
if(NOT output MATCHES "FAILED: [^\n]*zqf_ae_glue.dir/SmartRender.cpp.obj")
  message(FATAL_ERROR "the build without WIN_ENV did not fail on the glue:\n${output}")
endif()
message(STATUS "with WIN_ENV both modules built; without it ${error_count} errors, each the "
  "stand-in's #error")
