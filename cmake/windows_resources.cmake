# bgi_windows_resources(TARGET DESCRIPTION [BMP]): a Windows program's
# resources, compiled into it: Explorer's icon from the BMP of its window's
# icon, the project's version, and the manifest beside this file.
# DESCRIPTION may write a letter outside ASCII as \xNNNN (UTF-16).
function(bgi_windows_resources target description bmp)
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.rc)
  set(manifest ${PROJECT_SOURCE_DIR}/cmake/windows.manifest)
  add_custom_command(OUTPUT ${rc}
    COMMAND ${CMAKE_COMMAND} -DBMP=${bmp} -DOUT=${rc} -DNAME=$<TARGET_FILE_BASE_NAME:${target}>
            -DDESCRIPTION=${description} -DVERSION=${PROJECT_VERSION} -DMANIFEST=${manifest}
            -P ${PROJECT_SOURCE_DIR}/cmake/windows_rc.cmake
    DEPENDS ${bmp} ${manifest} ${PROJECT_SOURCE_DIR}/cmake/windows_rc.cmake ${PROJECT_SOURCE_DIR}/cmake/bmp_bytes.cmake VERBATIM)
  # The manifest is read when the script is compiled.
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS ${manifest})
  target_sources(${target} PRIVATE ${rc})
endfunction()
