# zel_generate_model(<var> <tables folder>)
# Runs tools/modelgen over a library's metamodel tables at build time and sets <var> to the
# files it writes under ${ZEL_GEN_DIR}. Editing a table or the generator reruns it; adding a
# class reconfigures, so that its new files are known.
function(zel_generate_model out_var tables)
  set(modelgen ${PROJECT_SOURCE_DIR}/tools/modelgen/modelgen.py)
  file(GLOB generator CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tools/modelgen/*.py)
  file(GLOB table_files CONFIGURE_DEPENDS ${tables}/*.toml)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${table_files})
  execute_process(
    COMMAND ${Python3_EXECUTABLE} ${modelgen} ${tables} ${ZEL_GEN_DIR} --list
    OUTPUT_VARIABLE files OUTPUT_STRIP_TRAILING_WHITESPACE
    ERROR_VARIABLE problems RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "modelgen could not read ${tables}:\n${problems}")
  endif()
  get_filename_component(library ${tables} DIRECTORY)
  get_filename_component(library ${library} NAME)
  set(stamp ${ZEL_GEN_DIR}/${library}.generated)
  add_custom_command(
    OUTPUT ${stamp} ${files}
    COMMAND ${Python3_EXECUTABLE} ${modelgen} ${tables} ${ZEL_GEN_DIR} --stamp ${stamp}
    DEPENDS ${generator} ${table_files}
    COMMENT "Generating the model classes of ${library}"
    VERBATIM)
  set(${out_var} ${files} PARENT_SCOPE)
endfunction()
