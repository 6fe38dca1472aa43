# Home screen.
target_sources(ui PRIVATE
  frmfengmian.h frmfengmian.cpp
)
