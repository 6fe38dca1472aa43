target_sources(core PRIVATE
  moddata.h moddata.cpp
  vbtext.h vbtext.cpp
  textfile.h textfile.cpp
  twips.h twips.cpp
  errorhook.h errorhook.cpp
)
