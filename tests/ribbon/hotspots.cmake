list(APPEND TEST_SOURCES ribbonhotspots_test.cpp)
list(APPEND TEST_LIBS core)
