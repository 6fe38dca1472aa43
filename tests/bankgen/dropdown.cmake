list(APPEND TEST_SOURCES dropdownbank_test.cpp)
list(APPEND TEST_LIBS bankgen_lib)
