# Drop-down layouts: tables and geometry (Qt Core only), shared by both windows.
target_sources(core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/dropdownlayout.h ${CMAKE_CURRENT_LIST_DIR}/dropdownlayout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dropdowntables.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dropdownnames.h ${CMAKE_CURRENT_LIST_DIR}/dropdownnames.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dropdowntarget.h ${CMAKE_CURRENT_LIST_DIR}/dropdowntarget.cpp
)
