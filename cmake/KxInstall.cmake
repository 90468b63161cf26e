# cmake --install: velloc in bin/, every library the build makes (the host library, the plug-in,
# the window library and its HTML module) side by side in one library folder (velloc finds them
# relative to itself, so an installed tree can be moved), the public headers, and the window
# library's pkg-config file.
include(GNUInstallDirs)

# The Debian package keeps the libraries in a private folder, lib/<multiarch>/kestrix.
set(KX_INSTALL_LIBDIR ${CMAKE_INSTALL_LIBDIR} CACHE STRING
    "Folder below the prefix for the host library, the plug-in and the window library")

file(RELATIVE_PATH kx_bin_to_lib /${CMAKE_INSTALL_BINDIR} /${KX_INSTALL_LIBDIR})
set_target_properties(velloc PROPERTIES INSTALL_RPATH "$ORIGIN/${kx_bin_to_lib}")
set_target_properties(KESTRIX32 PROPERTIES INSTALL_RPATH "$ORIGIN")
install(TARGETS velloc RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS Velloc32 KESTRIX32 ORVEX32 ORVEX32_html LIBRARY DESTINATION ${KX_INSTALL_LIBDIR})

# include/orvex/: the window library's service tables and records; include/velloc/: the host's
# exports and the records a plug-in hands over. Each folder carries the platform header its
# headers include.
file(GLOB kx_orvex_headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/include/orvex_*.h)
install(FILES ${kx_orvex_headers} ${CMAKE_SOURCE_DIR}/include/kx_platform.h
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/orvex)
set(kx_velloc_headers)
foreach(header velloc_host.h kx_registration.h kx_memory.h kx_entry_docs.h kx_platform.h)
  list(APPEND kx_velloc_headers ${CMAKE_SOURCE_DIR}/include/${header})
endforeach()
install(FILES ${kx_velloc_headers} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/velloc)

# The pkg-config file finds the prefix from its own place.
file(RELATIVE_PATH kx_pc_to_prefix /${CMAKE_INSTALL_LIBDIR}/pkgconfig /)
string(REGEX REPLACE "/$" "" kx_pc_to_prefix "${kx_pc_to_prefix}")
configure_file(${CMAKE_SOURCE_DIR}/cmake/orvex32.pc.in ${CMAKE_BINARY_DIR}/orvex32.pc @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/orvex32.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

include(KxPackage)
