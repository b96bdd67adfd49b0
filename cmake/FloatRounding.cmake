# The code rounds to single precision on purpose in many places (values and coordinates that
# the formats hold as floats). Some compilers' superword vectoriser drops such a rounding when
# it fuses two adjacent stores; find out whether ours does at the optimisation levels the
# configurations use and, if so, turn that vectoriser off. The probe runs once per build folder.
function(velmora_keep_float_rounding)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    return()
  endif()
  if(NOT DEFINED VELMORA_SLP_DROPS_ROUNDING)
    velmora_probe_float_rounding(_faulty)
    set(VELMORA_SLP_DROPS_ROUNDING ${_faulty} CACHE INTERNAL "The SLP vectoriser drops roundings")
  endif()
  if(VELMORA_SLP_DROPS_ROUNDING)
    message(STATUS "Single-precision rounding: kept with -fno-tree-slp-vectorize")
    add_compile_options(-fno-tree-slp-vectorize)
  else()
    message(STATUS "Single-precision rounding: kept by the compiler")
  endif()
endfunction()

function(velmora_probe_float_rounding result)
  set(_faulty FALSE)
  foreach(_level -O2 -O3)
    string(REPLACE "-" "" _name "${_level}")
    try_run(_run_${_name} _compiled_${_name}
      SOURCES "${PROJECT_SOURCE_DIR}/cmake/probes/float_rounding.cpp"
      COMPILE_DEFINITIONS ${_level} -ffp-contract=off
      RUN_OUTPUT_VARIABLE _unused)
    if(NOT _compiled_${_name})
      message(FATAL_ERROR "The single-precision rounding probe did not compile at ${_level}")
    endif()
    if(NOT _run_${_name} EQUAL 0)
      set(_faulty TRUE)
    endif()
  endforeach()
  set(${result} ${_faulty} PARENT_SCOPE)
endfunction()
