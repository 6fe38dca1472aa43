target_sources(bankgen_lib PRIVATE
  questionpart.cpp
  questions.h questions.cpp
)
