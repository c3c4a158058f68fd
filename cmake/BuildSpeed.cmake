# How the build is kept fast: unity builds, one test program per test folder and screen size
# (kestrel_add_test, cmake/Dependencies.cmake), mold when installed.

# Unity builds: every target (libraries, programs, each test target, benchmarks) compiles its
# files in batches of up to 16, each batch one compile that parses the Qt, GoogleTest and
# standard headers once for all its files. File-local names (anonymous namespaces, static
# functions) must therefore differ across the files of a target. A batch never spans targets:
# each name given to kestrel_add_test is a target of its own (an object library the folder's
# program links), so a test folder of three test targets has at least three batches.
set(CMAKE_UNITY_BUILD ON)
set(CMAKE_UNITY_BUILD_BATCH_SIZE 16)
# The application libraries are batched by application (kestrel_unity_by_application below).
set(KESTREL_UNITY_BY_APPLICATION
  kestrel_apps_dmc kestrel_apps_dmc_process kestrel_apps_hybrid kestrel_apps_multi_loop
  kestrel_apps_single_loop kestrel_apps_tank_network)
# Targets whose files do not compile together (file-local names or namespace usings that
# clash, headers that rely on the order they are included in) are compiled file by file.
set(KESTREL_NOT_UNITY_SAFE
  kestrel_control kestrel_plant
  kestrel_plant_ui kestrel_platform_display
  test_osp_core test_bpl test_spr test_vpc_alc test_control_dmc test_numerics_matrix test_plant_ui
  bench_apps)

# mold (scripts/packages.txt) links the test programs several times faster than ld.bfd.
find_program(KESTREL_MOLD mold)
if(KESTREL_MOLD)
  add_link_options(-fuse-ld=mold)
endif()

# The application libraries: a file's batch is named by its file name up to the first "_", so
# an application's files (BPL.cpp, BPL_Io.cpp, BPL_Panel.cpp) are compiled as one, each
# application apart; a shared file without "_" (FiredLoopApp.cpp) is a batch of its own, with
# its "_" files if any (DmcPractical.cpp, DmcPractical_Panel.cpp). Different applications share
# file-local names (their control ids, their helpers), one application's files do not, except
# MLD's (its model, planner and panel each name the bed's values for themselves), which are
# compiled file by file.
function(kestrel_unity_by_application target)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  get_target_property(sources ${target} SOURCES)
  foreach(src IN LISTS sources)
    if(src MATCHES "\\.cpp$")
      get_filename_component(stem ${src} NAME_WE)
      string(REGEX REPLACE "_.*$" "" app "${stem}")
      if(app STREQUAL "MLD")
        set(app ${stem})
      endif()
      set_source_files_properties(${src} TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP ${app})
    endif()
  endforeach()
endfunction()

# The exceptions above, called once every target exists (CMakeLists.txt).
function(kestrel_unity_exceptions)
  foreach(t IN LISTS KESTREL_NOT_UNITY_SAFE)
    if(TARGET ${t})
      set_target_properties(${t} PROPERTIES UNITY_BUILD OFF)
    endif()
  endforeach()
  foreach(t IN LISTS KESTREL_UNITY_BY_APPLICATION)
    kestrel_unity_by_application(${t})
  endforeach()
endfunction()
