# Shell widgets: picture button, message box, picture pop-up.
target_sources(ui PRIVATE
  qhyfbutton.h qhyfbutton.cpp
  frmqhmsgbox.h frmqhmsgbox.cpp
  frmpicture.h frmpicture.cpp
)
