# The OpenFX plug-in, the OFX test host and the layout checks built against stand-ins for the
# official OpenFX headers, laid out as the official set is: the same header names, each including
# what the official one includes, and every name in the header that defines it officially. A
# source that builds against ofxsdk/ but includes one header too few for the official set (the
# GPU names come with ofxGPURender.h, not with ofxImageEffect.h) fails here as it fails for a user
# who sets ZQF_OFX_SDK_DIR to the official include/ folder.
#
# The stand-ins are written from our declarations in ofxsdk/, split afresh from the table below
# whatever our own split is: each name the table places is taken from wherever ofxsdk/ defines it
# and put into the stand-in of its official header, and each stand-in's includes are replaced by
# the official ones. The build is configured with ZQF_OFX_SDK_DIR on the stand-ins and warnings
# as errors, and must succeed. Then ofxsdk/ itself must already be laid out so: each placed name
# defined in its official header, each header including what the official one includes, as far
# as ofxsdk/ has those headers.
#
# cmake -DSOURCE_DIR=... -DWORK_DIR=... -DGENERATOR=... -DBUILD_TYPE=... -DBOOST_SOURCE_DIR=...
#   -P OfficialHeadersBuild.cmake
cmake_minimum_required(VERSION 3.20)

# The official headers and what each includes.
set(official_headers ofxCore.h ofxProperty.h ofxParam.h ofxMessage.h ofxMultiThread.h
  ofxInteract.h ofxMemory.h ofxProgress.h ofxTimeLine.h ofxPixels.h ofxOld.h ofxKeySyms.h
  ofxOpenGLRender.h ofxImageEffect.h ofxGPURender.h ofxParametricParam.h ofxDialog.h
  ofxDrawSuite.h ofxColour.h ofx-native-v1.5_aces-v1.3_ocio-v2.3.h)
set(includes.ofxCore.h <stddef.h> <limits.h>)
set(includes.ofxProperty.h ofxCore.h)
set(includes.ofxParam.h ofxCore.h ofxProperty.h)
set(includes.ofxMessage.h ofxCore.h)
set(includes.ofxMultiThread.h ofxCore.h)
set(includes.ofxInteract.h ofxCore.h)
set(includes.ofxImageEffect.h ofxCore.h ofxParam.h ofxInteract.h ofxMessage.h ofxMemory.h
  ofxMultiThread.h)
set(includes.ofxGPURender.h ofxImageEffect.h)
set(includes.ofxParametricParam.h ofxParam.h)
set(includes.ofxDialog.h ofxCore.h ofxProperty.h)
set(includes.ofxDrawSuite.h ofxCore.h ofxPixels.h)
set(includes.ofxColour.h ofx-native-v1.5_aces-v1.3_ocio-v2.3.h)

# The names whose official header is not the one their name suggests.
set(defines.ofxColour.h kOfxImageClipPropColourspace kOfxImageClipPropPreferredColourspaces
  kOfxImageEffectActionGetOutputColourspace kOfxImageEffectColourManagementBasic
  kOfxImageEffectColourManagementCore kOfxImageEffectColourManagementFull
  kOfxImageEffectColourManagementNone kOfxImageEffectColourManagementOCIO
  kOfxImageEffectPropColourManagementAvailableConfigs kOfxImageEffectPropColourManagementConfig
  kOfxImageEffectPropColourManagementStyle kOfxImageEffectPropDisplayColourspace
  kOfxImageEffectPropOCIOConfig kOfxImageEffectPropOCIODisplay kOfxImageEffectPropOCIOView)
set(defines.ofxGPURender.h kOfxActionOpenGLContextAttached kOfxActionOpenGLContextDetached
  kOfxImageEffectPropCPURenderSupported kOfxImageEffectPropCudaEnabled
  kOfxImageEffectPropCudaRenderSupported kOfxImageEffectPropCudaStream
  kOfxImageEffectPropCudaStreamSupported kOfxImageEffectPropMetalCommandQueue
  kOfxImageEffectPropMetalEnabled kOfxImageEffectPropMetalRenderSupported
  kOfxImageEffectPropOpenCLCommandQueue kOfxImageEffectPropOpenCLEnabled
  kOfxImageEffectPropOpenCLImage kOfxImageEffectPropOpenCLRenderSupported
  kOfxImageEffectPropOpenCLSupported kOfxImageEffectPropOpenGLEnabled
  kOfxImageEffectPropOpenGLRenderSupported kOfxImageEffectPropOpenGLTextureIndex
  kOfxImageEffectPropOpenGLTextureTarget kOfxOpenGLPropPixelDepth kOfxOpenGLRenderSuite
  kOfxStatGLOutOfMemory kOfxStatGLRenderFailed kOfxStatGPUOutOfMemory kOfxStatGPURenderFailed)
set(defines.ofxImageEffect.h kOfxTypeClip kOfxTypeImage kOfxTypeImageEffect
  kOfxTypeImageEffectHost kOfxTypeImageEffectInstance)
set(defines.ofxParam.h kOfxTypeParameter kOfxTypeParameterInstance)
set(defines.ofxParametricParam.h kOfxParamHostPropSupportsParametricAnimation
  kOfxParamTypeParametric)

# The official parametric header uses C++'s bool and does not compile as C; its stand-in does
# not either, so that the C check of the headers keeps away from it.
set(extra.ofxParametricParam.h
  "#ifndef __cplusplus\ntypedef bool ZqfStandInNeedsCplusplusBool;\n#endif\n")

set(ofxsdk ${SOURCE_DIR}/ofxsdk)
set(standins ${WORK_DIR}/include)
file(MAKE_DIRECTORY ${standins})
set(differences "")

# Our headers: their text without the includes between them, and what they include.
file(GLOB ours RELATIVE ${ofxsdk} ${ofxsdk}/*.h)
foreach(header IN LISTS ours)
  if(NOT header IN_LIST official_headers)
    list(APPEND differences "ofxsdk/${header} is no official header")
  endif()
  file(READ ${ofxsdk}/${header} text)
  string(REGEX MATCHALL "#include [<\"][^>\"]*[>\"]" lines "${text}")
  set(ours_includes.${header} "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "#include \"([^\"]*)\"" "\\1" included "${line}")
    string(REGEX REPLACE "#include (<[^>]*>)" "\\1" included "${included}")
    list(APPEND ours_includes.${header} ${included})
  endforeach()
  string(REGEX REPLACE "#include \"[^\"]*\"\n" "" text.${header} "${text}")
endforeach()

# Each placed name out of the header of ours that defines it (with its continuation lines), into
# the stand-in of its official header.
foreach(home IN LISTS official_headers)
  set(moved.${home} "")
  foreach(name IN LISTS defines.${home})
    set(definition_home "")
    foreach(header IN LISTS ours)
      string(REGEX MATCH "#define ${name}[ \t]([^\n]*\\\\\n)*[^\n]*\n" definition
        "${text.${header}}")
      if(definition)
        set(definition_home ${header})
        string(REPLACE "${definition}" "" text.${header} "${text.${header}}")
        string(APPEND moved.${home} "${definition}")
        break()
      endif()
    endforeach()
    if(NOT definition_home)
      message(FATAL_ERROR "ofxsdk/ defines no ${name}, which the official ${home} defines")
    elseif(NOT definition_home STREQUAL home)
      list(APPEND differences "${name} is defined in ofxsdk/${definition_home}, officially in ${home}")
    endif()
  endforeach()
endforeach()

# Our includes against the official ones, leaving out the official headers we have none of.
foreach(header IN LISTS ours)
  set(expected "")
  foreach(included IN LISTS includes.${header})
    if(included MATCHES "^<" OR included IN_LIST ours)
      list(APPEND expected ${included})
    endif()
  endforeach()
  set(actual "${ours_includes.${header}}")
  list(SORT expected)
  list(SORT actual)
  if(NOT "${actual}" STREQUAL "${expected}")
    list(JOIN actual ", " actual)
    list(JOIN expected ", " expected)
    list(APPEND differences "ofxsdk/${header} includes [${actual}], officially [${expected}]")
  endif()
endforeach()

# A stand-in is rewritten only when its text changes, so that a second run rebuilds nothing it
# need not.
foreach(header IN LISTS official_headers)
  string(MAKE_C_IDENTIFIER ${header} guard)
  string(CONCAT text
    "/* Stand-in for the official ${header}, written by OfficialHeadersBuild.cmake. */\n"
    "#ifndef ZQF_STANDIN_${guard}\n#define ZQF_STANDIN_${guard}\n")
  foreach(included IN LISTS includes.${header})
    if(included MATCHES "^<")
      string(APPEND text "#include ${included}\n")
    else()
      string(APPEND text "#include \"${included}\"\n")
    endif()
  endforeach()
  if(header IN_LIST ours)
    string(APPEND text "${text.${header}}")
  endif()
  string(APPEND text "${moved.${header}}${extra.${header}}#endif\n")
  set(path ${standins}/${header})
  set(old "")
  if(EXISTS ${path})
    file(READ ${path} old)
  endif()
  if(NOT old STREQUAL text)
    file(WRITE ${path} "${text}")
  endif()
endforeach()

# With warnings as errors, as CI builds; Ninja tries every object (-k 0), so that a failing build
# shows each one's errors.
set(dir ${WORK_DIR}/build)
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env CI=true
    ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${dir} -G ${GENERATOR} -DCMAKE_BUILD_TYPE=${BUILD_TYPE}
    -DZQF_BUILD_TESTS=OFF -DZQF_BOOST_SOURCE_DIR=${BOOST_SOURCE_DIR} -DZQF_OFX_SDK_DIR=${standins}
  RESULT_VARIABLE configured OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT configured EQUAL 0)
  message(FATAL_ERROR "configuring against the stand-ins failed:\n${output}")
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} --build ${dir} -j 2
    --target zqf_ofx zqf_ofx_layout zqf_ofx_headers_c zqf_ofx_host -- -k 0
  RESULT_VARIABLE built OUTPUT_VARIABLE output ERROR_VARIABLE output)
list(JOIN differences "\n  " differences_text)
if(NOT built EQUAL 0)
  message(FATAL_ERROR "the build against the official split failed:\n${output}\n"
    "ofxsdk/ differs from the official split:\n  ${differences_text}")
endif()
if(differences)
  message(FATAL_ERROR "ofxsdk/ differs from the official split:\n  ${differences_text}")
endif()
message(STATUS "the plug-in, the OFX test host and the layout checks built against the official "
  "split; ofxsdk/ is laid out as it is")
