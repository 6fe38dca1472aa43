target_sources(bankgen_lib PRIVATE ribbonpart.cpp)
