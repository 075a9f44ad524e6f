include(CMakePackageConfigHelpers)

set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/Korvane)

install(TARGETS korvane EXPORT KorvaneTargets INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/korvane)
include(cmake/PublicHeaders.cmake)
foreach(header IN LISTS korvane_public_headers korvane_included_headers)
    cmake_path(GET header PARENT_PATH folder)
    install(FILES src/${header} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/korvane/${folder})
endforeach()
install(EXPORT KorvaneTargets NAMESPACE Korvane:: DESTINATION ${package_dir})

list(JOIN korvane_sdl_modules " " sdl_modules)
configure_file(cmake/KorvaneConfig.cmake.in KorvaneConfig.cmake @ONLY)
write_basic_package_version_file(KorvaneConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/KorvaneConfig.cmake ${PROJECT_BINARY_DIR}/KorvaneConfigVersion.cmake
    DESTINATION ${package_dir})

# Relative to the file itself, so that it holds for any `cmake --install --prefix`.
file(RELATIVE_PATH pc_to_includes ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_FULL_INCLUDEDIR})
configure_file(cmake/korvane.pc.in korvane.pc @ONLY)

# A game linked with these flags must also find the library when it runs. The loader searches the system's folders by
# itself, and a packager wants no run path into them; for any other folder the flags give one. The install script
# decides, because only the install knows the prefix.
set(pc_system_dirs ${CMAKE_PLATFORM_IMPLICIT_LINK_DIRECTORIES})
if(CMAKE_LIBRARY_ARCHITECTURE)
    list(APPEND pc_system_dirs /lib/${CMAKE_LIBRARY_ARCHITECTURE} /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE})
endif()
configure_file(cmake/InstallPkgConfig.cmake.in InstallPkgConfig.cmake @ONLY)
install(SCRIPT ${PROJECT_BINARY_DIR}/InstallPkgConfig.cmake)
