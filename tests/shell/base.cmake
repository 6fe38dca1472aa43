list(APPEND TEST_SOURCES vbtext_test.cpp textfile_test.cpp)
list(APPEND TEST_LIBS core)
