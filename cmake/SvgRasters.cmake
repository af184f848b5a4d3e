# The shipped SVGs rasterised to raster files (engine/assets/raster_file.h) in <build>/StreamingAssets/Rasters,
# beside the packed bundles, so the game writes out pixel runs at start-up and the SVGs in git stay the
# source. The step runs again when any SVG is added, removed or changed; it rasterises only what has a new
# content key.
add_subdirectory(${PROJECT_SOURCE_DIR}/tools/svg_raster ${CMAKE_BINARY_DIR}/tools/svg_raster)
file(GLOB_RECURSE quill_svgs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/*.svg)
set(quill_svg_rasters_stamp ${CMAKE_BINARY_DIR}/svg_rasters.stamp)
add_custom_command(OUTPUT ${quill_svg_rasters_stamp}
  COMMAND svg_raster ${CMAKE_BINARY_DIR}/StreamingAssets/Rasters ${PROJECT_SOURCE_DIR}/resources
  COMMAND ${CMAKE_COMMAND} -E touch ${quill_svg_rasters_stamp}
  DEPENDS svg_raster ${quill_svgs}
  COMMENT "Rasterising the SVGs")
add_custom_target(svg_rasters ALL DEPENDS ${quill_svg_rasters_stamp})
