# pendulix_add_test(NAME n LABEL unit|ui|x11|e2e SOURCES ... [LIBS ...] [TIMEOUT s] [SHARDS k]
#                   [WAITS s] [NO_SESSION_BUS])
# Builds one GoogleTest program and registers it with ctest under its layer's label.
#
# The x11 and e2e programs wait for real and need a desktop: each runs under scripts/xsession, with
# an X server, a window manager and a session bus of its own, so that they run side by side and
# what one does to its desktop (focus, the keyboard, a window manager brought down) touches no
# other. An e2e program is split into one part per test case (GoogleTest's sharding), each part a
# ctest test of its own named n_partI, so that its waits overlap; an x11 program is split into
# SHARDS parts when asked. Every case runs in exactly one part. NO_SESSION_BUS keeps the session
# bus address that the test's ENVIRONMENT sets.
#
# WAITS is about how many seconds the program's longest part waits for real (a timed row, an
# item's maximum run length): ctest starts the tests in the order of this cost, so that the
# longest waits begin at once and side by side and the suite lasts about as long as its longest
# wait. Every part of the program gets it. A program with a desktop and no WAITS counts as
# waiting 10 s, ahead of the unit and ui programs.
function(pendulix_add_test)
  cmake_parse_arguments(T "NO_SESSION_BUS" "NAME;LABEL;TIMEOUT;SHARDS;WAITS" "SOURCES;LIBS"
    ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/test_main.cpp)
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock Qt6::Core Qt6::Test)
  if(NOT T_LABEL STREQUAL "unit")
    # ui, x11 and e2e tests get a QApplication; unit tests a QCoreApplication.
    target_compile_definitions(${T_NAME} PRIVATE PENDULIX_TEST_GUI)
    target_link_libraries(${T_NAME} PRIVATE Qt6::Widgets)
  endif()
  target_include_directories(${T_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${T_NAME} PRIVATE
    PENDULIX_BINARY="$<TARGET_FILE:pendulix>"
    PENDULIX_HELPERS_DIR="${PROJECT_BINARY_DIR}/tests/helpers"
    PENDULIX_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  set(env "QT_QPA_PLATFORM=offscreen")
  set(desktop FALSE)
  if(T_LABEL STREQUAL "x11" OR T_LABEL STREQUAL "e2e")
    set(env "")
    set(desktop TRUE)
  endif()
  set(shards 1)
  if(T_SHARDS)
    set(shards ${T_SHARDS})
  elseif(T_LABEL STREQUAL "e2e")
    # One part per test case written in the sources (a parameterised case counts once).
    set(shards 0)
    foreach(source ${T_SOURCES})
      file(STRINGS ${source} cases REGEX "^(TEST|TEST_F|TEST_P)\\(")
      list(LENGTH cases n)
      math(EXPR shards "${shards} + ${n}")
    endforeach()
    if(shards LESS 1)
      set(shards 1)
    endif()
  endif()
  set(tests "")
  math(EXPR last_shard "${shards} - 1")
  foreach(shard RANGE ${last_shard})
    set(name ${T_NAME})
    if(shards GREATER 1)
      set(name ${T_NAME}_part${shard})
    endif()
    list(APPEND tests ${name})
    if(desktop)
      set(session ${PROJECT_SOURCE_DIR}/scripts/xsession --log
          ${PROJECT_BINARY_DIR}/test-sessions/${name}.openbox.log)
      if(T_NO_SESSION_BUS)
        list(APPEND session --no-session-bus)
      endif()
      add_test(NAME ${name} COMMAND ${session} $<TARGET_FILE:${T_NAME}>)
    else()
      add_test(NAME ${name} COMMAND ${T_NAME})
    endif()
    if(shards GREATER 1)
      set_tests_properties(${name} PROPERTIES ENVIRONMENT
        "GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${shard}")
    endif()
  endforeach()
  if(PENDULIX_SANITIZE)
    # libfaketime, preloaded by the e2e tests, comes before the sanitizer's runtime. Leaks are
    # looked for in the unit tests, where the program's own code is all there is; Qt, fontconfig
    # and the X libraries keep caches for the life of a process that a leak check would report.
    set(leaks 1)
    if(NOT T_LABEL STREQUAL "unit")
      set(leaks 0)
    endif()
    list(APPEND env
      "ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=${leaks}:abort_on_error=0"
      "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
  endif()
  # The programs that wait for real start first, the longest waits first, so that their waits
  # overlap each other and the rest. A COST set by the project is the one ctest uses: it does not
  # reorder these by the times of earlier runs.
  set(cost 1)
  if(T_WAITS)
    set(cost ${T_WAITS})
  elseif(desktop)
    set(cost 10)
  endif()
  foreach(name ${tests})
    set_tests_properties(${name} PROPERTIES LABELS ${T_LABEL} TIMEOUT ${T_TIMEOUT} COST ${cost})
    set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT
      ${env} "LC_ALL=C.UTF-8" "LANG=en_US.UTF-8" "TZ=UTC")
  endforeach()
endfunction()

# pendulix_add_folder_test([NAME n] [LIBS ...] [TIMEOUT s] [SHARDS k] [WAITS s])
# One test program of every .cpp file in the current folder (not its subfolders), under the label
# of its layer (the first folder below tests/) and named after its path below tests/
# (tests/unit/run/alarm: unit_run_alarm), so that a target tells which source folder it covers.
function(pendulix_add_folder_test)
  cmake_parse_arguments(F "" "NAME;TIMEOUT;SHARDS;WAITS" "LIBS" ${ARGN})
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" ";" parts "${rel}")
  list(GET parts 0 label)
  if(NOT F_NAME)
    string(REPLACE "/" "_" F_NAME "${rel}")
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp
       ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  set(options "")
  if(F_TIMEOUT)
    list(APPEND options TIMEOUT ${F_TIMEOUT})
  endif()
  if(F_SHARDS)
    list(APPEND options SHARDS ${F_SHARDS})
  endif()
  if(F_WAITS)
    list(APPEND options WAITS ${F_WAITS})
  endif()
  pendulix_add_test(NAME ${F_NAME} LABEL ${label} SOURCES ${sources} LIBS ${F_LIBS} ${options})
endfunction()

# Adds every immediate subfolder of the current folder that has a CMakeLists.txt, so that each
# area keeps its own build file.
function(pendulix_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# pendulix_add_library(name DIRS d1 d2 ... LIBS ...)
# A static library of every .cpp file in the given folders (not their subfolders).
function(pendulix_add_library name)
  cmake_parse_arguments(L "" "" "DIRS;LIBS" ${ARGN})
  set(sources "")
  foreach(dir ${L_DIRS})
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp
         ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.qrc)
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    set(stub ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    file(WRITE ${stub} "// no sources yet\n")
    list(APPEND sources ${stub})
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${L_LIBS})
endfunction()
