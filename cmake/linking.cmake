# How twconfig is linked (TW_STATIC_LIBS and TW_PORTABLE, in the root
# CMakeLists.txt). Included before any target, once the system is chosen:
# sets TW_PROGRAM_LINK_OPTIONS, the options of twconfig's own link, and may
# take the back end's libraries (TW_BACK_END_LIBRARIES) as their archives.
set(TW_PROGRAM_LINK_OPTIONS)
if(WIN32)
  # One .exe that runs on a bare Windows: no DLL of the compiler beside it.
  add_link_options(-static -static-libgcc -static-libstdc++)
else()
  # ncurses' archives where ncurses goes into the binary; tinfo is a library of
  # its own on Debian, part of ncursesw elsewhere.
  if(TW_STATIC_LIBS OR TW_PORTABLE)
    find_library(TW_NCURSESW_ARCHIVE NAMES libncursesw.a)
    find_library(TW_TINFO_ARCHIVE NAMES libtinfo.a)
    if(TW_NCURSESW_ARCHIVE)
      set(TW_BACK_END_LIBRARIES ${TW_NCURSESW_ARCHIVE})
      if(TW_TINFO_ARCHIVE)
        list(APPEND TW_BACK_END_LIBRARIES ${TW_TINFO_ARCHIVE})
      endif()
    elseif(TW_PORTABLE)
      message(FATAL_ERROR "TW_PORTABLE needs ncursesw's static library (libncursesw.a)")
    else()
      message(STATUS "no libncursesw.a: twconfig links the shared ncursesw")
    endif()
  endif()
  if(TW_PORTABLE)
    # Stripped, and no function linked that would need the C library's shared
    # parts at run time after all (getpwnam, dlopen: the linker warns of them).
    list(APPEND TW_PROGRAM_LINK_OPTIONS -static -s -Wl,--fatal-warnings)
  elseif(TW_STATIC_LIBS AND NOT TW_SANITIZE)
    # (The sanitizers' runtime wants the shared C++ library to hook into.)
    list(APPEND TW_PROGRAM_LINK_OPTIONS -static-libstdc++ -static-libgcc -Wl,--as-needed)
  endif()
  if((TW_PORTABLE OR TW_STATIC_LIBS) AND NOT TW_SANITIZE)
    # What the program never calls of the libraries linked in stays out: a
    # smaller file, fewer of its pages in memory.
    add_compile_options(-ffunction-sections -fdata-sections)
    list(APPEND TW_PROGRAM_LINK_OPTIONS -Wl,--gc-sections)
  endif()
endif()
