# Boost.Thread for the Linux OFX binary. An OFX plug-in is loaded into applications that bring
# their own libraries, so it carries Boost inside it; Debian's libboost_thread.a is not
# position-independent and cannot go into a shared object. The library is compiled here,
# position-independent and static, from the same Debian boost1.74 source package as the Windows
# build's (cmake/BoostThreadMinGW.cmake), against the distribution's headers. Only the OFX binary
# links it; everything else keeps the distribution's shared Boost::thread.
if(NOT EXISTS "${ZQF_BOOST_SOURCE_DIR}/libs/thread/src/pthread/thread.cpp")
  message(FATAL_ERROR
    "ZQF_BOOST_SOURCE_DIR='${ZQF_BOOST_SOURCE_DIR}' holds no Boost.Thread sources; "
    "`./run setup` fetches them with apt-get source boost1.74")
endif()

set(zqf_boost_thread_src ${ZQF_BOOST_SOURCE_DIR}/libs/thread/src)
add_library(zqf_boost_thread_pic STATIC
  ${zqf_boost_thread_src}/pthread/thread.cpp
  ${zqf_boost_thread_src}/pthread/once.cpp
  ${zqf_boost_thread_src}/future.cpp)
set_target_properties(zqf_boost_thread_pic PROPERTIES POSITION_INDEPENDENT_CODE ON)
target_link_libraries(zqf_boost_thread_pic PUBLIC Boost::headers Threads::Threads)
# Chrono is used from its headers alone, as in the Windows build; library and users must agree on
# it, hence interface definitions.
target_compile_definitions(zqf_boost_thread_pic
  PRIVATE BOOST_THREAD_BUILD_LIB BOOST_THREAD_POSIX
  PUBLIC BOOST_THREAD_USE_LIB BOOST_CHRONO_HEADER_ONLY)
# Boost's own code is not held to this project's warning set.
target_compile_options(zqf_boost_thread_pic PRIVATE -w)
