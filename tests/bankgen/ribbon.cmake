list(APPEND TEST_SOURCES ribbonbank_test.cpp)
list(APPEND TEST_LIBS bankgen_lib core)
