# Third-party packages, all from Debian (scripts/packages.txt lists them).
find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets Test)
# The libraries declare Q_OBJECT classes; the test programs declare none, and kestrel_add_test
# turns moc off for them (a moc pass per test target is most of what it would cost).
set(CMAKE_AUTOMOC ON)
find_package(GTest REQUIRED)
find_package(benchmark QUIET)

# lp_solve 5.5 ships only static archives on Debian; they need COLAMD and libdl.
find_path(LPSOLVE_INCLUDE_DIR lp_lib.h PATH_SUFFIXES lpsolve REQUIRED)
find_library(LPSOLVE_LIBRARY NAMES lpsolve55_pic lpsolve55 REQUIRED)
find_library(COLAMD_LIBRARY NAMES colamd REQUIRED)
add_library(lpsolve::lpsolve INTERFACE IMPORTED)
target_include_directories(lpsolve::lpsolve INTERFACE ${LPSOLVE_INCLUDE_DIR})
target_link_libraries(lpsolve::lpsolve INTERFACE ${LPSOLVE_LIBRARY} ${COLAMD_LIBRARY} ${CMAKE_DL_LIBS} m)
# lp_solve's run-time support (numerics/LpSolveRuntime.cpp): its library look-ups go through
# kestrel_lpsolve_runtime, pulled into every program that links lp_solve. Given as link items,
# not link options, so they reach programs that link lp_solve through a static library.
target_link_libraries(lpsolve::lpsolve INTERFACE kestrel_lpsolve_runtime
  "-Wl,--wrap=dlopen" "-Wl,--undefined=__wrap_dlopen")

# Helper for test folders: kestrel_add_test(name SOURCES ... LIBS ... [SCREEN 1920x1080])
# SCREEN runs the tests on an offscreen screen of that size (tests/screens/<size>.json)
# instead of the offscreen platform's 800 x 600.
# The tests of one folder that run on the same screen are linked into one program, named after
# the folder (test_apps_dmc, test_apps_dmc_1920x1080): every program is linked and started once
# to list its cases, and one link of the whole shell per folder costs a fraction of one per
# name. Each name stays a target of its own (an object library, or the program itself when it
# has the folder's name) that takes its sources, include folders and definitions; ctest still
# runs every case as a process of its own under its own name.
function(kestrel_add_test name)
  cmake_parse_arguments(T "" "SCREEN" "SOURCES;LIBS" ${ARGN})
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "_" program "test_${folder}")
  set(platform "offscreen")
  if(T_SCREEN)
    string(APPEND program "_${T_SCREEN}")
    set(platform "offscreen:configfile=${PROJECT_SOURCE_DIR}/tests/screens/${T_SCREEN}.json")
  endif()
  if(NOT TARGET ${program})
    add_executable(${program})
    set_target_properties(${program} PROPERTIES AUTOMOC OFF)
    target_link_libraries(${program} PRIVATE GTest::gtest GTest::gtest_main)
    target_compile_definitions(${program} PRIVATE KESTREL_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    gtest_discover_tests(${program}
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=${platform}"
      DISCOVERY_TIMEOUT 120
      NO_PRETTY_VALUES)
  endif()
  # A program whose code can say a message (a dialog's, a message box of the program) records
  # them instead of showing them, and fails a test that leaves one (tests/messages).
  get_target_property(guarded ${program} KESTREL_MESSAGE_GUARD)
  if(NOT guarded AND T_LIBS MATCHES "(^|;)kestrel_(shell|plant_ui|platform_dialogs|platform_display|platform_messages|daq)(;|$)")
    target_link_libraries(${program} PRIVATE message_guard)
    set_target_properties(${program} PROPERTIES KESTREL_MESSAGE_GUARD ON)
  endif()
  if(name STREQUAL program)
    target_sources(${program} PRIVATE ${T_SOURCES})
    target_link_libraries(${program} PRIVATE ${T_LIBS})
  else()
    add_library(${name} OBJECT ${T_SOURCES})
    set_target_properties(${name} PROPERTIES AUTOMOC OFF)
    # PUBLIC: the program that takes these objects links what they need.
    target_link_libraries(${name} PUBLIC ${T_LIBS} GTest::gtest)
    # Where the data files are; __FILE__ is relative under ccache.
    target_compile_definitions(${name} PRIVATE KESTREL_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    target_link_libraries(${program} PRIVATE ${name})
  endif()
endfunction()
