# The four text faces of the screens ship inside the app: the font files of the installed
# Debian packages (fonts-wqy-microhei, fonts-arphic-ukai, fonts-comic-neue) are bundled into a
# Qt resource generated in the build tree, never committed. rcc's two-pass "big resource" mode
# writes the bytes straight into an object file, so the 20+ MB of CJK faces cost no compile
# time. The object is only linked into programs that call TextManager::loadFonts().
set(_lintra_fonts
  "wqy-microhei.ttc|truetype/wqy/wqy-microhei.ttc"
  "ukai.ttc|truetype/arphic/ukai.ttc"
  "ComicNeue-Regular.otf|opentype/comic-neue/ComicNeue-Regular.otf"
  "ComicNeue-Bold.otf|opentype/comic-neue/ComicNeue-Bold.otf")
set(_lintra_font_entries "")
foreach(entry ${_lintra_fonts})
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 alias)
  list(GET parts 1 rel)
  string(MAKE_C_IDENTIFIER "LINTRA_FONT_${alias}" var)
  find_file(${var} NAMES ${rel} PATHS /usr/share/fonts /usr/local/share/fonts NO_DEFAULT_PATH)
  if(${var})
    string(APPEND _lintra_font_entries "    <file alias=\"${alias}\">${${var}}</file>\n")
  else()
    message(WARNING "Font ${rel} not found: install the font packages of scripts/packages.txt")
  endif()
endforeach()
set(_lintra_fonts_qrc ${CMAKE_CURRENT_BINARY_DIR}/lintra_fonts.qrc)
file(CONFIGURE OUTPUT ${_lintra_fonts_qrc}
     CONTENT "<RCC>\n  <qresource prefix=\"/fonts\">\n${_lintra_font_entries}  </qresource>\n</RCC>\n" @ONLY)
qt6_add_big_resources(_lintra_font_objects ${_lintra_fonts_qrc} OPTIONS --no-compress)
target_sources(lintra_core PRIVATE ${_lintra_font_objects})
