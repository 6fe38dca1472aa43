target_sources(bankgen_lib PRIVATE
  shellpart.cpp
  codedline_encoder.h codedline_encoder.cpp
)
