# Each subsystem library is linked once on its own and whole, against only the libraries it names.
# A static library is otherwise checked only for the objects some program happens to pull in, and a
# call into a higher layer would hide behind the executable, which links everything.
set(MIROVANT_LINK_CHECK_MAIN ${CMAKE_BINARY_DIR}/link_check/main.cpp)
file(CONFIGURE OUTPUT ${MIROVANT_LINK_CHECK_MAIN} CONTENT "int main() { return 0; }\n")

function(mirovant_link_check target)
  # The checked builds (sanitizers, fuzzing) leave this to the normal build.
  if(MIROVANT_FUZZ OR NOT MIROVANT_SANITIZE STREQUAL "")
    return()
  endif()
  add_executable(${target}_link_check ${MIROVANT_LINK_CHECK_MAIN})
  target_link_libraries(${target}_link_check PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${target}>")
  set_target_properties(${target}_link_check PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/link_check)
endfunction()
