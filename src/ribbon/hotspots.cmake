# Ribbon hotspot table: data and geometry, shared by the workspace and the demonstration.
target_sources(core PRIVATE
  ribbontarget.h
  ribbonhotspots.h
  ribbonhotspots.cpp
  ribbontables.cpp
)
