list(APPEND TEST_SOURCES questionset_test.cpp sessionstart_test.cpp progress_test.cpp)
list(APPEND TEST_LIBS core)
