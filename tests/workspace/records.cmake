list(APPEND TEST_SOURCES steprecord_test.cpp commonfile_test.cpp)
list(APPEND TEST_LIBS core)
