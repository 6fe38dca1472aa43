list(APPEND TEST_SOURCES services_test.cpp)
list(APPEND TEST_LIBS core ui)
