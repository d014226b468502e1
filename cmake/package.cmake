# `scripts/package` makes a Debian package of what `cmake --install` installs.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME plenwick)
set(CPACK_PACKAGE_CONTACT "${PWK_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# Debian shows the long description as it stands, so its lines are kept short.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
       "Plenwick is an object-modelling tool. You draw class and state diagrams in"
       "the OMT notation, check the model, generate C++ and a report from it, and"
       "share it through a repository: a file on your own machine, or a PostgreSQL"
       "database for a team. The command pwk-repo sets up a repository.")
# CPack strips the staged files as Debian strips its own packages, with cmake/strip_package.cmake.
set(CPACK_STRIP_FILES OFF)
set(CPACK_PWK_STRIP ${CMAKE_STRIP})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/cmake/strip_package.cmake)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so no scan of the program finds them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6svg6, fonts-liberation")

# The notice, the change log and the manual pages, compressed as Debian wants them.
set(package_folder ${CMAKE_CURRENT_BINARY_DIR}/package)
configure_file(packaging/copyright.in ${package_folder}/copyright @ONLY)
configure_file(packaging/changelog.in ${package_folder}/changelog @ONLY)
set(compressed)
foreach(source packaging/changelog.in docs/man/pwk.1 docs/man/pwk-repo.1)
    get_filename_component(name ${source} NAME)
    string(REGEX REPLACE "\\.in$" "" name ${name})
    set(input ${CMAKE_CURRENT_SOURCE_DIR}/${source})
    if(source MATCHES "\\.in$")
        set(input ${package_folder}/${name})
    endif()
    add_custom_command(OUTPUT ${package_folder}/${name}.gz COMMAND gzip -9nc ${input} > ${package_folder}/${name}.gz
                       DEPENDS ${input} ${source} VERBATIM)
    list(APPEND compressed ${package_folder}/${name}.gz)
endforeach()
add_custom_target(package_files ALL DEPENDS ${compressed})

set(doc_folder ${CMAKE_INSTALL_DATADIR}/doc/plenwick)
install(FILES ${package_folder}/copyright ${package_folder}/changelog.gz DESTINATION ${doc_folder})
# The example of the manual's first model, with the catalogue that its set-up page imports. Debian leaves examples
# uncompressed, so that they open as they are.
install(FILES examples/shop.omf examples/shop.catalogue DESTINATION ${doc_folder}/examples)
install(FILES ${package_folder}/pwk.1.gz ${package_folder}/pwk-repo.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

include(CPack)
