# The four text faces of the screens ship beside the app, in a "fonts" folder next to the
# executables: the font files of the installed Debian packages (fonts-wqy-microhei,
# fonts-arphic-ukai, fonts-comic-neue) are copied there at configure time, never committed.
# TextManager registers them from those files: the font engine maps a file, where a face
# compiled into the program would be copied to the heap, and the programs stay small.
set(LINTRA_FONT_DIR ${CMAKE_BINARY_DIR}/bin/fonts)
set(_lintra_fonts
  "wqy-microhei.ttc|truetype/wqy/wqy-microhei.ttc"
  "ukai.ttc|truetype/arphic/ukai.ttc"
  "ComicNeue-Regular.otf|opentype/comic-neue/ComicNeue-Regular.otf"
  "ComicNeue-Bold.otf|opentype/comic-neue/ComicNeue-Bold.otf")
foreach(entry ${_lintra_fonts})
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 alias)
  list(GET parts 1 rel)
  string(MAKE_C_IDENTIFIER "LINTRA_FONT_${alias}" var)
  find_file(${var} NAMES ${rel} PATHS /usr/share/fonts /usr/local/share/fonts NO_DEFAULT_PATH)
  if(${var})
    configure_file(${${var}} ${LINTRA_FONT_DIR}/${alias} COPYONLY)
  else()
    message(WARNING "Font ${rel} not found: install the font packages of scripts/packages.txt")
  endif()
endforeach()
