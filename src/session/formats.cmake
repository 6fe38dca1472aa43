target_sources(core PRIVATE
  questionline.h questionline.cpp
  papertable.h papertable.cpp
  questionset.h questionset.cpp
  progress.h progress.cpp
  sessionstart.h sessionstart.cpp
)
