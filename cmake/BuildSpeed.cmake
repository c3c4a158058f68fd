# How the build is kept fast: one code model everywhere, mold when installed, and one
# precompiled header per kind of target (kestrel_precompile_headers, called once every target
# exists).

# Qt asks for -fPIC; given to every target, all compile with the same code model and can share
# precompiled headers.
add_compile_options(-fPIC)
# A precompiled header that does not fit a compile is said so (the compile then still works,
# only slower). -fpch-preprocess lets ccache cache compiles that use one.
add_compile_options(-Winvalid-pch -fpch-preprocess)

# Unity builds: the files of a target are compiled in batches, each batch one compile that
# parses the Qt, GoogleTest and standard headers once for all its files. File-local names
# (anonymous namespaces, static functions) must therefore differ across the files of a target.
set(CMAKE_UNITY_BUILD ON)
set(CMAKE_UNITY_BUILD_BATCH_SIZE 16)
# Targets whose files do not yet compile together (file-local names or namespace usings that
# clash, headers that rely on the order they are included in) are compiled file by file.
set(KESTREL_NOT_UNITY_SAFE
  kestrel_apps_dmc kestrel_apps_dmc_process kestrel_apps_hybrid kestrel_apps_multi_loop
  kestrel_apps_single_loop kestrel_apps_tank_network kestrel_control kestrel_plant
  kestrel_plant_ui kestrel_platform_display
  test_osp_core test_bpl test_spr test_vpc_alc test_control_dmc test_numerics_matrix test_plant_ui
  bench_apps)

# mold (scripts/packages.txt) links the test programs several times faster than ld.bfd.
find_program(KESTREL_MOLD mold)
if(KESTREL_MOLD)
  add_link_options(-fuse-ld=mold)
endif()

# The heavy headers nearly every file parses: the standard library, Qt Widgets, GoogleTest.
set(KESTREL_PCH_STD <algorithm> <array> <cmath> <cstdint> <cstdio> <cstdlib> <cstring>
  <filesystem> <functional> <limits> <map> <memory> <optional> <random> <set> <sstream>
  <string> <utility> <vector>)
set(KESTREL_PCH_QT <QApplication> <QCheckBox> <QCloseEvent> <QColor> <QCoreApplication> <QDialog>
  <QDir> <QDoubleSpinBox> <QFile> <QFont> <QFontMetricsF> <QGroupBox> <QHash> <QImage> <QLabel>
  <QLineEdit> <QMessageBox> <QPainter> <QPixmap> <QPointer> <QPushButton> <QRect> <QScreen>
  <QString> <QStyle> <QTimer> <QWidget>)
set(KESTREL_PCH_TEST <gtest/gtest.h> <gmock/gmock.h> <regex>)

# True in ${out} when ${target} or anything it links (transitively, through usage
# requirements) is one of ${wanted}.
function(kestrel_links_any target wanted out)
  set(seen "")
  set(queue ${target})
  set(found FALSE)
  while(queue AND NOT found)
    list(POP_FRONT queue t)
    if(t IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${t})
    if(t IN_LIST wanted)
      set(found TRUE)
      break()
    endif()
    if(NOT TARGET ${t})
      continue()
    endif()
    get_target_property(imported ${t} IMPORTED)
    get_target_property(type ${t} TYPE)
    set(libs "")
    if(NOT imported AND NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(own ${t} LINK_LIBRARIES)
      if(own)
        list(APPEND libs ${own})
      endif()
    endif()
    get_target_property(iface ${t} INTERFACE_LINK_LIBRARIES)
    if(iface)
      list(APPEND libs ${iface})
    endif()
    foreach(lib IN LISTS libs)
      # Link-only items bring no headers; a target named if it exists is that target.
      if(lib MATCHES "^\\$<LINK_ONLY:")
        continue()
      endif()
      string(REGEX REPLACE "^\\$<TARGET_NAME_IF_EXISTS:([^>]+)>$" "\\1" lib "${lib}")
      list(APPEND queue ${lib})
    endforeach()
  endwhile()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# Every target of ${dir} and its subfolders.
function(kestrel_targets_below dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    kestrel_targets_below(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# The targets of KESTREL_NOT_UNITY_SAFE compiled file by file (called once every target exists).
function(kestrel_unity_exceptions)
  foreach(t IN LISTS KESTREL_NOT_UNITY_SAFE)
    if(TARGET ${t})
      set_target_properties(${t} PROPERTIES UNITY_BUILD OFF)
    endif()
  endforeach()
endfunction()

# Each header set is compiled once per build, in a target of its own whose flags match the
# targets that reuse it: with Qt or without, with GoogleTest or without (Qt targets define
# QT_*_LIB, GoogleTest's define GTEST_HAS_PTHREAD, and a header only fits the same definitions).
function(kestrel_precompile_headers)
  set(kinds plain plain_test qt qt_test)
  set(plain_libs "")
  set(plain_test_libs GTest::gtest GTest::gmock)
  set(qt_libs Qt6::Widgets)
  set(qt_test_libs Qt6::Widgets GTest::gtest GTest::gmock)
  set(plain_headers ${KESTREL_PCH_STD})
  set(plain_test_headers ${KESTREL_PCH_STD} ${KESTREL_PCH_TEST})
  set(qt_headers ${KESTREL_PCH_STD} ${KESTREL_PCH_QT})
  set(qt_test_headers ${KESTREL_PCH_STD} ${KESTREL_PCH_QT} ${KESTREL_PCH_TEST})

  kestrel_targets_below(${PROJECT_SOURCE_DIR} targets)
  set(used "")
  foreach(t IN LISTS targets)
    get_target_property(type ${t} TYPE)
    if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|OBJECT_LIBRARY)$")
      continue()
    endif()
    kestrel_links_any(${t} "Qt6::Widgets" with_qt)
    kestrel_links_any(${t} "GTest::gtest;GTest::gmock;GTest::gtest_main" with_test)
    set(kind plain)
    if(with_qt)
      set(kind qt)
    endif()
    if(with_test)
      string(APPEND kind "_test")
    endif()
    list(APPEND used ${kind})
    list(APPEND members_${kind} ${t})
  endforeach()
  list(REMOVE_DUPLICATES used)
  foreach(kind IN LISTS used)
    set(donor kestrel_pch_${kind})
    set(src ${PROJECT_BINARY_DIR}/pch/${kind}.cpp)
    file(CONFIGURE OUTPUT ${src} CONTENT "// The precompiled headers' own compile.\n")
    add_library(${donor} OBJECT ${src})
    target_link_libraries(${donor} PRIVATE ${${kind}_libs})
    target_precompile_headers(${donor} PRIVATE ${${kind}_headers})
    foreach(t IN LISTS members_${kind})
      target_precompile_headers(${t} REUSE_FROM ${donor})
    endforeach()
  endforeach()
endfunction()
