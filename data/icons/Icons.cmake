# kalendar's icon is drawn once, as SVG (kalendar.svg beside this file). The
# build renders the PNG sizes of the hicolor theme from it, installs them
# (data/CMakeLists.txt) and embeds the smaller ones in the platform, so the
# window shows the same icon whether installed or run from the build tree.

find_program(KALENDAR_RSVG_CONVERT rsvg-convert REQUIRED)

set(KALENDAR_ICON_SVG ${CMAKE_CURRENT_LIST_DIR}/kalendar.svg)
set(KALENDAR_ICON_DIR ${PROJECT_BINARY_DIR}/icons)
set(KALENDAR_ICON_SIZES 16 22 24 32 48 64 128 256 512)
# What the window itself carries: enough for title bars, task bars and
# switchers; the big sizes come from the installed theme.
set(KALENDAR_WINDOW_ICON_SIZES 16 24 32 48 64 128)

# Renders every size and embeds the window's sizes in target, under
# :/kalendar/icons/NxN/apps/kalendar.png.
function(kalendar_embed_icon target)
  set(pngs)
  set(embedded)
  foreach(size IN LISTS KALENDAR_ICON_SIZES)
    set(dir ${KALENDAR_ICON_DIR}/hicolor/${size}x${size}/apps)
    add_custom_command(OUTPUT ${dir}/kalendar.png
      COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
      COMMAND ${KALENDAR_RSVG_CONVERT} --width ${size} --height ${size} --output ${dir}/kalendar.png ${KALENDAR_ICON_SVG}
      DEPENDS ${KALENDAR_ICON_SVG}
      COMMENT "Rendering the ${size}x${size} icon"
      VERBATIM)
    list(APPEND pngs ${dir}/kalendar.png)
    if(size IN_LIST KALENDAR_WINDOW_ICON_SIZES)
      list(APPEND embedded ${dir}/kalendar.png)
    endif()
  endforeach()
  # One target renders them, so parallel builds never render a file twice.
  add_custom_target(kalendar_icons ALL DEPENDS ${pngs})
  # Compiled as one more source of target: a resource target of its own
  # would pass Qt's include folders on to whatever links target.
  set(qrc ${KALENDAR_ICON_DIR}/kalendar_icon.qrc)
  set(entries "")
  foreach(png IN LISTS embedded)
    file(RELATIVE_PATH alias ${KALENDAR_ICON_DIR}/hicolor ${png})
    string(APPEND entries "    <file alias=\"${alias}\">${png}</file>\n")
  endforeach()
  file(WRITE ${qrc}.in "<RCC>\n  <qresource prefix=\"/kalendar/icons\">\n${entries}  </qresource>\n</RCC>\n")
  configure_file(${qrc}.in ${qrc} COPYONLY)
  set(source ${KALENDAR_ICON_DIR}/qrc_kalendar_icon.cpp)
  add_custom_command(OUTPUT ${source}
    COMMAND Qt6::rcc --name kalendar_icon --output ${source} ${qrc}
    DEPENDS ${qrc} ${embedded} Qt6::rcc
    COMMENT "Embedding the window's icons"
    VERBATIM)
  target_sources(${target} PRIVATE ${source})
  add_dependencies(${target} kalendar_icons)
endfunction()
