list(APPEND TEST_SOURCES shellbank_test.cpp)
list(APPEND TEST_LIBS bankgen_lib core)
