# How the build is kept fast: unity builds, one test program per test folder
# (cmake/Dependencies.cmake), mold when installed.
#
# Precompiled headers were measured and left out: the shared header of Qt, GoogleTest and the
# standard library is 95 to 265 MB, and loading it costs a unity batch about what parsing the
# headers once does, so a cold two-core build took as long with it as without.

# Unity builds: the files of a target are compiled in batches, each batch one compile that
# parses the Qt, GoogleTest and standard headers once for all its files. File-local names
# (anonymous namespaces, static functions) must therefore differ across the files of a target.
set(CMAKE_UNITY_BUILD ON)
set(CMAKE_UNITY_BUILD_BATCH_SIZE 16)
# Targets whose files do not yet compile together (file-local names or namespace usings that
# clash, headers that rely on the order they are included in) are compiled file by file.
set(KESTREL_UNITY_BY_APPLICATION
  kestrel_apps_dmc kestrel_apps_dmc_process kestrel_apps_hybrid kestrel_apps_multi_loop
  kestrel_apps_single_loop kestrel_apps_tank_network)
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

# The application libraries: the files of one application (PID.cpp, PID_Io.cpp, PID_Panel.cpp)
# are compiled as one, each application apart. Different applications share file-local names
# (their control ids, their helpers), one application's files do not, except MLD's (its model,
# planner and panel each name the bed's values for themselves), which compile file by file.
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

# The exceptions above, called once every target exists.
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
