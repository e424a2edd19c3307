# project(VERSION) is the one place the version is written. The modules (global setup, About
# text, property list), the OFX plug-ins and both installers take it from there: the C++ code
# through the generated ZqfVersion.h, the property lists through make_pipl.py's --version, the
# installers through the generated file zqf-version.
configure_file(${CMAKE_CURRENT_LIST_DIR}/ZqfVersion.h.in ${PROJECT_BINARY_DIR}/generated/ZqfVersion.h
  @ONLY)
# Written only when it changes, so that what depends on it is not made again at each configure.
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/zqf-version CONTENT "${PROJECT_VERSION}\n")
add_library(zqf_version INTERFACE)
target_include_directories(zqf_version INTERFACE ${PROJECT_BINARY_DIR}/generated)
