# Start-up, configuration, error reports and session log.
target_sources(core PRIVATE
  codedline.h codedline.cpp
  readinfo.h readinfo.cpp
  sessionlog.h sessionlog.cpp
  tickclass.h tickclass.cpp
)
target_sources(ui PRIVATE
  reporterror.h reporterror.cpp
  frmstart.h frmstart.cpp
)
