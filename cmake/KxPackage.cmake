# The Debian package's tree, installed as the component "deb" with the package's root as prefix
# (cmake --install BUILD --component deb --prefix ROOT; tools/make_deb.sh does it): velloc in
# usr/bin, every library in the private folder usr/lib/<multiarch>/kestrix that velloc finds from
# its own place, the headers and orvex32.pc for C callers, and the examples and the reference in
# usr/share/doc/kestrix. A full `cmake --install` leaves this component out.
execute_process(COMMAND dpkg-architecture -qDEB_HOST_MULTIARCH OUTPUT_VARIABLE KX_MULTIARCH
                OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(NOT KX_MULTIARCH)
  set(KX_MULTIARCH ${CMAKE_LIBRARY_ARCHITECTURE})
endif()
set(kx_deb_libdir usr/lib/${KX_MULTIARCH}/kestrix)

# velloc as the package holds it: the same program with the package's library path.
add_executable(velloc_deb ${CMAKE_SOURCE_DIR}/host/cli/velloc_main.cpp)
target_link_libraries(velloc_deb PRIVATE Velloc32)
set_target_properties(velloc_deb PROPERTIES OUTPUT_NAME velloc
                      RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/deb-bin
                      BUILD_RPATH "$ORIGIN/../lib"
                      INSTALL_RPATH "$ORIGIN/../lib/${KX_MULTIARCH}/kestrix")
add_dependencies(velloc_deb KESTRIX32 ORVEX32)

# What the package ships binds every symbol at load time, so that the whole GOT can be read-only.
foreach(target velloc velloc_deb Velloc32 KESTRIX32 ORVEX32 ORVEX32_html)
  target_link_options(${target} PRIVATE -Wl,-z,relro,-z,now)
endforeach()

install(TARGETS velloc_deb RUNTIME DESTINATION usr/bin COMPONENT deb EXCLUDE_FROM_ALL)
install(TARGETS Velloc32 KESTRIX32 ORVEX32 ORVEX32_html LIBRARY DESTINATION ${kx_deb_libdir}
        COMPONENT deb EXCLUDE_FROM_ALL)
install(FILES ${kx_orvex_headers} ${CMAKE_SOURCE_DIR}/include/kx_platform.h
        DESTINATION usr/include/orvex COMPONENT deb EXCLUDE_FROM_ALL)
install(FILES ${kx_velloc_headers} DESTINATION usr/include/velloc COMPONENT deb EXCLUDE_FROM_ALL)

set(kx_pc_to_prefix ../../..)
set(KX_INSTALL_LIBDIR_SAVED ${KX_INSTALL_LIBDIR})
set(KX_INSTALL_LIBDIR lib/${KX_MULTIARCH}/kestrix)
configure_file(${CMAKE_SOURCE_DIR}/cmake/orvex32.pc.in ${CMAKE_BINARY_DIR}/deb/orvex32.pc @ONLY)
set(KX_INSTALL_LIBDIR ${KX_INSTALL_LIBDIR_SAVED})
install(FILES ${CMAKE_BINARY_DIR}/deb/orvex32.pc DESTINATION usr/lib/${KX_MULTIARCH}/pkgconfig
        COMPONENT deb EXCLUDE_FROM_ALL)

set(kx_doc usr/share/doc/kestrix)
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/NOTICE DESTINATION ${kx_doc}
        COMPONENT deb EXCLUDE_FROM_ALL)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/docs/ DESTINATION ${kx_doc}/docs COMPONENT deb EXCLUDE_FROM_ALL)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/examples/ DESTINATION ${kx_doc}/examples COMPONENT deb
        EXCLUDE_FROM_ALL)
