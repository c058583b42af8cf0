# One C++ runtime for every module: the GCC runtime DLLs sit beside the programs,
# so exceptions and objects cross DLL boundaries safely.
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll
                OUTPUT_VARIABLE _stdcxx OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libgcc_s_seh-1.dll
                OUTPUT_VARIABLE _gcc OUTPUT_STRIP_TRAILING_WHITESPACE)
find_file(_winpthread libwinpthread-1.dll PATHS /usr/x86_64-w64-mingw32/lib NO_DEFAULT_PATH REQUIRED)
file(MAKE_DIRECTORY ${TAVRIN_BIN_DIR})
foreach(dll ${_stdcxx} ${_gcc} ${_winpthread})
  file(COPY ${dll} DESTINATION ${TAVRIN_BIN_DIR})
endforeach()
install(PROGRAMS ${_stdcxx} ${_gcc} ${_winpthread} DESTINATION .)

# The installed program's folders, so the built program runs from bin/ as installed.
foreach(sub Sys Log User Sound Data/Html Data/Updater Images/Skin Images/Icon)
  file(MAKE_DIRECTORY ${TAVRIN_BIN_DIR}/${sub})
  install(DIRECTORY DESTINATION ${sub})
endforeach()
