# kalendar's icon is drawn once, as SVG (kalendar.svg beside this file). The
# build renders the PNG sizes of the hicolor theme from it, installs them
# (data/CMakeLists.txt) and embeds the smaller ones in the platform as raw
# pixels, so the window shows the same icon whether installed or run from the
# build tree, without decoding an image at start-up.

find_program(KALENDAR_RSVG_CONVERT rsvg-convert REQUIRED)

set(KALENDAR_ICON_SVG ${CMAKE_CURRENT_LIST_DIR}/kalendar.svg)
set(KALENDAR_ICON_DIR ${PROJECT_BINARY_DIR}/icons)
set(KALENDAR_ICON_SIZES 16 22 24 32 48 64 128 256 512)
# What the window itself carries, smallest first: enough for title bars, task
# bars and switchers, which scale from the nearest; the big sizes come from
# the installed theme.
set(KALENDAR_WINDOW_ICON_SIZES 16 32 48 64)

# Renders every size and embeds the window's sizes in target, as
# kKalendarIconSizes and kKalendarIconPixels (IconPixels.cpp).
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
  # The window's sizes as raw pixels, one more source of target, so that the
  # program decodes no image at start-up. A small tool of the build's own
  # turns the rendered PNGs into that source.
  add_executable(kalendar_icon_pixels ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/IconPixels.cpp)
  target_link_libraries(kalendar_icon_pixels PRIVATE Qt6::Gui kalendar_warnings)
  set(source ${KALENDAR_ICON_DIR}/kalendar_icon_pixels.cpp)
  add_custom_command(OUTPUT ${source}
    COMMAND kalendar_icon_pixels ${source} ${embedded}
    DEPENDS kalendar_icon_pixels ${embedded}
    COMMENT "Writing the window's icon as pixels"
    VERBATIM)
  target_sources(${target} PRIVATE ${source})
  add_dependencies(${target} kalendar_icons)
endfunction()
