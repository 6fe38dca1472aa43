# Control layer (DESIGN §2): key codes and timers in core, controls and windows in ui.
target_sources(core PRIVATE
  keymap.h keymap.cpp
  vbtimer.h vbtimer.cpp
)
target_sources(ui PRIVATE
  vbpicture.h vbpicture.cpp
  vbcontrols.h vbcontrols.cpp
  modalseam.h modalseam.cpp
  skinnedwindow.h skinnedwindow.cpp
)
