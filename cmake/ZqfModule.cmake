# zqf_add_module(NAME SOURCES src... PROPERTY_LIST description)
# One effect module: the framework plus the effect's own sources, linked into a shared library
# whose only exported symbol is EntryPointFunc, carrying the effect's property list.
function(zqf_add_module name)
  cmake_parse_arguments(ARG "" "PROPERTY_LIST" "SOURCES" ${ARGN})
  add_library(${name} MODULE ${ARG_SOURCES} $<TARGET_OBJECTS:zqf_ae_glue>)
  target_link_libraries(${name} PRIVATE zqf_ae_headers Boost::thread)
  set_target_properties(${name} PROPERTIES
    PREFIX ""
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  if(WIN32)
    # A module library counts as LIBRARY on Windows too, so it needs its own destination.
    set_target_properties(${name} PROPERTIES SUFFIX ".aex")
    install(TARGETS ${name} LIBRARY DESTINATION dist/windows)
  else()
    target_link_options(${name} PRIVATE
      "LINKER:--version-script=${PROJECT_SOURCE_DIR}/cmake/exports.map"
      "LINKER:--no-undefined")
    install(TARGETS ${name} LIBRARY DESTINATION dist/linux)
  endif()
  if(ARG_PROPERTY_LIST AND COMMAND zqf_embed_property_list)
    zqf_embed_property_list(${name} ${ARG_PROPERTY_LIST})
  endif()
endfunction()
