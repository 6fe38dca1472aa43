target_sources(core PRIVATE
  commonfileindex.h commonfileindex.cpp
  commonfile.h commonfile.cpp
  steprecord.h steprecord.cpp
  steprecordbuilder.h steprecordbuilder.cpp
)
