# Third-party packages, all from Debian (scripts/packages.txt lists them).
find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets Test)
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
function(kestrel_add_test name)
  cmake_parse_arguments(T "" "SCREEN" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  # Where the data files are; __FILE__ is relative under ccache.
  target_compile_definitions(${name} PRIVATE KESTREL_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  set(platform "offscreen")
  if(T_SCREEN)
    set(platform "offscreen:configfile=${PROJECT_SOURCE_DIR}/tests/screens/${T_SCREEN}.json")
  endif()
  gtest_discover_tests(${name}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=${platform}"
    DISCOVERY_TIMEOUT 60
    NO_PRETTY_VALUES)
endfunction()
