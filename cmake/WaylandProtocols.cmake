# Client code of Wayland protocols, generated from their XML with wayland-scanner.
#
#   chronivex_wayland_protocols(TARGET XML...)
#
# builds each protocol's code into TARGET, its header reachable there as
# "<xml name>-client-protocol.h". WAYLAND_PROTOCOLS_DIR holds the protocols of the
# wayland-protocols package, PLASMA_WAYLAND_PROTOCOLS_DIR those of plasma-wayland-protocols.
enable_language(C)
find_program(WAYLAND_SCANNER wayland-scanner REQUIRED)
pkg_get_variable(WAYLAND_PROTOCOLS_DIR wayland-protocols pkgdatadir)
if(NOT WAYLAND_PROTOCOLS_DIR)
  message(FATAL_ERROR "wayland-protocols not found (pkg-config wayland-protocols)")
endif()
find_package(PlasmaWaylandProtocols REQUIRED)

function(chronivex_wayland_protocols target)
  set(folder ${CMAKE_CURRENT_BINARY_DIR}/wayland-protocols)
  # Ninja makes an output's folder itself, Make does not.
  file(MAKE_DIRECTORY ${folder})
  foreach(xml ${ARGN})
    get_filename_component(name ${xml} NAME_WE)
    set(generated ${folder}/${name})
    add_custom_command(
      OUTPUT ${generated}-client-protocol.h ${generated}-protocol.c
      COMMAND ${WAYLAND_SCANNER} client-header ${xml} ${generated}-client-protocol.h
      COMMAND ${WAYLAND_SCANNER} private-code ${xml} ${generated}-protocol.c
      DEPENDS ${xml} VERBATIM)
    target_sources(${target} PRIVATE ${generated}-protocol.c ${generated}-client-protocol.h)
  endforeach()
  target_include_directories(${target} PRIVATE ${folder})
endfunction()
