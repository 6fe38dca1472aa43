list(APPEND TEST_SOURCES questionbank_test.cpp)
list(APPEND TEST_LIBS bankgen_lib core)
