# Stand-ins for operating-system services used by the shell.
target_sources(core PRIVATE
  registry.h registry.cpp
  osversion.h osversion.cpp
  singleinstance.h singleinstance.cpp
)
target_sources(ui PRIVATE
  http.h http.cpp
  sysmsgbox.h sysmsgbox.cpp
)
