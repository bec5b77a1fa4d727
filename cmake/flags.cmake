# The flags every target of the project is compiled with, on one INTERFACE
# target, `ephemeris_flags`:
# - warnings on (-Wall -Wextra -Wpedantic); as errors where
#   CMAKE_COMPILE_WARNING_AS_ERROR is set (the clang and sanitize presets);
# - reproducible floating point: plain IEEE double arithmetic in source order,
#   no contraction into fused multiply-adds, no fast-math;
# - with EPHEMERIS_SANITIZE, AddressSanitizer and UndefinedBehaviorSanitizer.
#
# No room links it by hand: ephemeris_link_flags(), called once at the end of
# the top CMakeLists.txt, links it into every library and executable defined
# under the source tree, so a new room cannot go without it.

add_library(ephemeris_flags INTERFACE)
target_compile_options(ephemeris_flags INTERFACE
  -Wall -Wextra -Wpedantic -ffp-contract=off -fno-fast-math)
if(EPHEMERIS_SANITIZE)
  target_compile_options(ephemeris_flags INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(ephemeris_flags INTERFACE -fsanitize=address,undefined)
endif()

# The targets defined in `dir` and the folders below it.
function(ephemeris_targets_below dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    ephemeris_targets_below(${subdir} below)
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Links ephemeris_flags into every target that compiles code, as a private
# link (appended to LINK_LIBRARIES directly, which either form of
# target_link_libraries in a room leaves possible).
function(ephemeris_link_flags)
  ephemeris_targets_below(${PROJECT_SOURCE_DIR} targets)
  set(compiled STATIC_LIBRARY SHARED_LIBRARY MODULE_LIBRARY OBJECT_LIBRARY EXECUTABLE)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type IN_LIST compiled)
      set_property(TARGET ${target} APPEND PROPERTY LINK_LIBRARIES ephemeris_flags)
    endif()
  endforeach()
endfunction()
