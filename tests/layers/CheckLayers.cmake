# Fails when a source includes a header of a higher layer. Run as: cmake -DSOURCE_DIR=<repo> -P CheckLayers.cmake
# Layers from the bottom up; a folder may include its own layer and the ones below it. The gameplay and the
# menus are one library whose state machine drives its screens, so gameplay sources may include a screen's
# header; gameplay headers forward-declare them.
set(layers engine loomkit/core loomkit/services game/gameplay game/menus app)
set(failures "")
set(above ${layers})
foreach(layer IN LISTS layers)
  list(REMOVE_AT above 0)
  file(GLOB_RECURSE sources "${SOURCE_DIR}/${layer}/*.h" "${SOURCE_DIR}/${layer}/*.cpp")
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[^\"]*\"([^\"]*)\".*$" "\\1" header "${line}")
      foreach(higher IN LISTS above)
        if(header MATCHES "^${higher}/" AND NOT (layer STREQUAL "game/gameplay" AND higher STREQUAL "game/menus"
                                                 AND source MATCHES "\\.cpp$"))
          file(RELATIVE_PATH where "${SOURCE_DIR}" "${source}")
          list(APPEND failures "${where} includes ${header}")
        endif()
      endforeach()
    endforeach()
  endforeach()
endforeach()
if(failures)
  list(JOIN failures "\n  " text)
  message(FATAL_ERROR "Dependencies point down only:\n  ${text}")
endif()
