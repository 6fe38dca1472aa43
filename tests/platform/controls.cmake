list(APPEND TEST_SOURCES keymap_test.cpp vbtimer_test.cpp vbcontrols_test.cpp skinnedwindow_test.cpp)
list(APPEND TEST_LIBS ui)
