list(APPEND TEST_SOURCES dropdownlayout_test.cpp dropdowntarget_test.cpp)
list(APPEND TEST_LIBS core)
