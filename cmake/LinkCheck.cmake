# Each subsystem library is linked once on its own and whole, against only the libraries it names.
# A static library is otherwise checked only for the objects some program happens to pull in, and a
# call into a higher layer would hide behind the executable, which links everything.
set(MIROVANT_LINK_CHECK_MAIN ${CMAKE_BINARY_DIR}/link_check/main.cpp)
file(CONFIGURE OUTPUT ${MIROVANT_LINK_CHECK_MAIN} CONTENT "int main() { return 0; }\n")

function(mirovant_link_check target)
  add_executable(${target}_link_check ${MIROVANT_LINK_CHECK_MAIN})
  # The archive is forced in whole by a linker option rather than by a link feature: two libraries
  # that use each other (core_ui and controls_ui) would otherwise name one library twice, once with
  # the feature and once without, which CMake refuses.
  target_link_libraries(${target}_link_check PRIVATE ${target})
  target_link_options(${target}_link_check PRIVATE
    "LINKER:--whole-archive" "$<TARGET_FILE:${target}>" "LINKER:--no-whole-archive")
  set_target_properties(${target}_link_check PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/link_check)
endfunction()
