list(APPEND TEST_SOURCES qhyfbutton_test.cpp frmqhmsgbox_test.cpp frmpicture_test.cpp)
list(APPEND TEST_LIBS ui)
