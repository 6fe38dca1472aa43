list(APPEND TEST_SOURCES
  reportcapture.h
  loopbackserver.h
  codedline_test.cpp
  readinfo_test.cpp
  reporterror_test.cpp
  tickclass_test.cpp
  frmstart_test.cpp
)
list(APPEND TEST_LIBS core ui bankgen_lib)
