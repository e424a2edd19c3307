# Boost.Thread for the MinGW-w64 cross build. Debian ships Boost only for Linux, so the library is
# compiled here, statically, from Debian's own boost1.74 source package (fetched once into the
# build folder by `./run setup`, ZQF_BOOST_SOURCE_DIR) against the distribution's headers in
# /usr/include. The result stands in for the Boost::thread and Boost::headers targets that
# find_package gives on Linux.
set(ZQF_BOOST_HEADERS_DIR /usr/include/boost CACHE PATH "The distribution's Boost headers")

# /usr/include itself cannot go on the include path: its glibc and Linux headers would shadow
# MinGW's. A folder that holds only a link to the Boost headers brings Boost and nothing else.
set(zqf_boost_include ${CMAKE_BINARY_DIR}/boost-include)
file(MAKE_DIRECTORY ${zqf_boost_include})
file(CREATE_LINK ${ZQF_BOOST_HEADERS_DIR} ${zqf_boost_include}/boost SYMBOLIC)

add_library(zqf_boost_headers INTERFACE)
target_include_directories(zqf_boost_headers SYSTEM INTERFACE ${zqf_boost_include})
# Chrono is used from its headers alone, so no compiled Boost.Chrono is needed; library and users
# must agree on it, hence an interface definition.
target_compile_definitions(zqf_boost_headers INTERFACE BOOST_CHRONO_HEADER_ONLY)

# A second build of this tree may link the library another one built from the same sources
# (its libzqf_boost_thread.a) instead of compiling it again.
set(ZQF_BOOST_THREAD_LIBRARY "" CACHE FILEPATH
  "A Boost.Thread library built by another MinGW build of this tree; empty builds it here")

if(ZQF_BOOST_THREAD_LIBRARY)
  add_library(zqf_boost_thread STATIC IMPORTED)
  set_target_properties(zqf_boost_thread PROPERTIES IMPORTED_LOCATION ${ZQF_BOOST_THREAD_LIBRARY})
  target_link_libraries(zqf_boost_thread INTERFACE zqf_boost_headers)
  target_compile_definitions(zqf_boost_thread INTERFACE BOOST_THREAD_USE_LIB)
else()
  if(NOT EXISTS "${ZQF_BOOST_SOURCE_DIR}/libs/thread/src/win32/thread.cpp")
    message(FATAL_ERROR
      "ZQF_BOOST_SOURCE_DIR='${ZQF_BOOST_SOURCE_DIR}' holds no Boost.Thread sources; "
      "`./run setup` fetches them with apt-get source boost1.74")
  endif()
  set(zqf_boost_thread_src ${ZQF_BOOST_SOURCE_DIR}/libs/thread/src)
  add_library(zqf_boost_thread STATIC
    ${zqf_boost_thread_src}/win32/thread.cpp
    ${zqf_boost_thread_src}/win32/thread_primitives.cpp
    ${zqf_boost_thread_src}/win32/tss_dll.cpp
    ${zqf_boost_thread_src}/win32/tss_pe.cpp
    ${zqf_boost_thread_src}/future.cpp)
  target_link_libraries(zqf_boost_thread PUBLIC zqf_boost_headers)
  target_compile_definitions(zqf_boost_thread
    PRIVATE BOOST_THREAD_BUILD_LIB WIN32_LEAN_AND_MEAN BOOST_USE_WINDOWS_H
    PUBLIC BOOST_THREAD_USE_LIB)
  # Boost's own code is not held to this project's warning set.
  target_compile_options(zqf_boost_thread PRIVATE -w)
endif()

add_library(Boost::headers ALIAS zqf_boost_headers)
add_library(Boost::thread ALIAS zqf_boost_thread)
