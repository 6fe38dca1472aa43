target_sources(bankgen_lib PRIVATE dropdownpart.cpp)
