# One picture of a road: every shot in OUT/shots, in the order of their names, in a labelled grid,
# written to OUT/contact_sheet.png. Needs ImageMagick's montage (scripts/bootstrap installs it).
#   cmake -DOUT=DIR -P contact_sheet.cmake
find_program(MONTAGE montage)
if(NOT MONTAGE)
  message(FATAL_ERROR "contact sheet: montage (ImageMagick) is not installed")
endif()
file(GLOB shots "${OUT}/shots/*.png")
list(SORT shots)
if(NOT shots)
  message(FATAL_ERROR "contact sheet: no shots in ${OUT}/shots")
endif()
# ImageMagick's default font may be missing; the build installs DejaVu.
set(font "")
if(EXISTS /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
  set(font -font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
endif()
# Each shot is read at its tile's size, which keeps the whole sheet in memory.
set(tiles "")
foreach(shot ${shots})
  list(APPEND tiles "${shot}[256x192]")
endforeach()
execute_process(COMMAND ${MONTAGE} ${font} -label "%t" -pointsize 11 -tile 8x -geometry 256x192+4+4
                        -background "#202020" -fill white -depth 8 ${tiles} "${OUT}/contact_sheet.png"
                RESULT_VARIABLE failed ERROR_VARIABLE errors)
if(failed)
  message(FATAL_ERROR "contact sheet: montage failed: ${errors}")
endif()
list(LENGTH shots count)
message(STATUS "contact sheet of ${count} shots: ${OUT}/contact_sheet.png")
