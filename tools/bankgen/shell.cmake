target_sources(bankgen_lib PRIVATE shellpart.cpp)
