# The exchange operations against the simulated instrument in virtual time, and the simulator's
# own virtual time. Included by tests/device/CMakeLists.txt, and on its own by the
# ThreadSanitizer build (PORVEL_TSAN).
find_package(Threads REQUIRED)
set(PORVEL_TEST_SUPPORT ${CMAKE_CURRENT_LIST_DIR}/../support)
add_executable(porvel_exchange_tests
  ${PORVEL_TEST_SUPPORT}/test_main.cpp
  ${PORVEL_TEST_SUPPORT}/virtual_clock.h
  ${PORVEL_TEST_SUPPORT}/instrument_link.cpp ${PORVEL_TEST_SUPPORT}/instrument_link.h
  ${PORVEL_TEST_SUPPORT}/recording_view.cpp ${PORVEL_TEST_SUPPORT}/recording_view.h
  ${PORVEL_TEST_SUPPORT}/exchange_harness.cpp ${PORVEL_TEST_SUPPORT}/exchange_harness.h
  # How a window shows an exchange and an editor's lists: QtCore only, without the rest of their
  # layers.
  ${PROJECT_SOURCE_DIR}/src/ui/exchange_progress.cpp
  ${PROJECT_SOURCE_DIR}/src/settings/list_models.cpp
  ${PROJECT_SOURCE_DIR}/src/settings/editor_checks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../sim/sim_virtual_time_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/exchange_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/exchange_connect_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/exchange_list_read_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/exchange_list_write_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/exchange_thread_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/exchange_status_test.cpp
)
target_link_libraries(porvel_exchange_tests PRIVATE
  porvel_device porvel_sim_core GTest::gtest Threads::Threads)
target_include_directories(porvel_exchange_tests PRIVATE ${PORVEL_TEST_SUPPORT})
gtest_discover_tests(porvel_exchange_tests DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES
                     TEST_PREFIX device.)
