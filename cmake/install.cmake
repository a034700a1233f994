# SPDX-License-Identifier: GPL-3.0-or-later
# Installing the suite as a Debian tool: the programs in bin/, the suite's own
# files in share/ringleiding/ (the programs find them from their own folder, so
# a moved prefix still works), the documents also under share/doc/ringleiding/,
# a Dutch manual page per program, and a Debian package made by CPack.
include(GNUInstallDirs)

set(SUITE_FILES_DIR ${CMAKE_INSTALL_DATADIR}/ringleiding)
file(RELATIVE_PATH SUITE_FILES_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/ringleiding)
target_compile_definitions(console_shell PRIVATE SUITE_FILES_FROM_BIN="${SUITE_FILES_FROM_BIN}")
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The suite's files: the scripts runnable, the rest as they are.
set(SUITE_SCRIPTS ${SUITE_FILES})
list(FILTER SUITE_SCRIPTS INCLUDE REGEX "\\.(bat|com)$")
set(SUITE_DATA ${SUITE_FILES})
list(FILTER SUITE_DATA EXCLUDE REGEX "\\.(bat|com)$")
install(PROGRAMS ${SUITE_SCRIPTS} DESTINATION ${SUITE_FILES_DIR})
install(FILES ${SUITE_DATA} DESTINATION ${SUITE_FILES_DIR})

# The documents and forms also where Debian users look for them: links, since
# the programs need them even where share/doc is left out of an install.
set(SUITE_DOCUMENTS ${SUITE_DATA})
list(FILTER SUITE_DOCUMENTS INCLUDE REGEX "\\.(doc|DOC|txt)$")
list(FILTER SUITE_DOCUMENTS EXCLUDE REGEX "/VOORBxy\\.doc$")
file(RELATIVE_PATH docs_to_files ${CMAKE_INSTALL_FULL_DOCDIR} ${CMAKE_INSTALL_FULL_DATADIR}/ringleiding)
set(doc_links ${CMAKE_BINARY_DIR}/doclinks)
file(REMOVE_RECURSE ${doc_links})
file(MAKE_DIRECTORY ${doc_links})
set(SUITE_DOCUMENT_NAMES)
foreach(doc ${SUITE_DOCUMENTS})
  get_filename_component(name ${doc} NAME)
  list(APPEND SUITE_DOCUMENT_NAMES ${name})
  file(CREATE_LINK ${docs_to_files}/${name} ${doc_links}/${name} SYMBOLIC)
  install(FILES ${doc_links}/${name} DESTINATION ${CMAKE_INSTALL_DOCDIR})
endforeach()

# Copyright and change log where Debian keeps them.
set(changelog_gz ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(OUTPUT ${changelog_gz}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
  COMMAND gzip -9nc ${CMAKE_SOURCE_DIR}/packaging/changelog > ${changelog_gz}
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/changelog VERBATIM)
add_custom_target(suite_changelog ALL DEPENDS ${changelog_gz})
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${changelog_gz} DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The installed programs, each with the Dutch one-line name of its manual page.
set(SUITE_INSTALLED_PROGRAMS)
macro(suite_install_program name manName)
  install(TARGETS ${name} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  list(APPEND SUITE_INSTALLED_PROGRAMS ${name})
  set(SUITE_MAN_NAME_${name} "${manName}")
endmacro()

suite_install_program(startmnu "menu van de ringleidingprogramma's")
suite_install_program(lusveld "veldsterkte en stroom van een ringleiding boven de stoelen")
suite_install_program(verstk "versterker, windingen en draad van een ringleiding")
suite_install_program(meerwdg "een, twee of drie windingen en een naburige lus vergeleken")
suite_install_program(zalgalm "nagalmtijd van een zaal volgens Sabine")
suite_install_program(lusrapp "fijn veldbeeld en ontwerprapport van een ringleiding")
suite_install_program(lusplan "lusindelingen voor een zaal gelegd en vergeleken: omtrek, acht, array, fase")
suite_install_program(lusdxf "DXF-tekening van de architect als lusbestand, en het ontwerp terug als DXF")

# Manual pages from each program's --help (help2man), in Dutch; the SEE ALSO
# section names the other programs and the suite's documents.
find_program(HELP2MAN help2man)
if(NOT HELP2MAN)
  message(FATAL_ERROR "help2man is missing (it makes the manual pages): run tools/deps.sh")
endif()
set(man_dir ${CMAKE_BINARY_DIR}/man)
file(MAKE_DIRECTORY ${man_dir})
set(SUITE_MAN_PAGES)
foreach(prog ${SUITE_INSTALLED_PROGRAMS})
  set(see_also "")
  foreach(other ${SUITE_INSTALLED_PROGRAMS})
    if(NOT other STREQUAL prog)
      string(APPEND see_also ".BR ${other} (1),\n")
    endif()
  endforeach()
  string(APPEND see_also ".BR less (1),\n.BR lp (1).\n.PP\n"
    "De documenten van de suite staan in \\fIshare/ringleiding\\fR onder het\n"
    "installatieprefix (bij het Debian-pakket \\fI/usr/share/ringleiding\\fR, ook te\n"
    "lezen in \\fI/usr/share/doc/ringleiding\\fR); een eigen kopie in de werkmap gaat\nvoor:\n")
  foreach(doc ${SUITE_DOCUMENT_NAMES})
    string(APPEND see_also ".br\n\\fI${doc}\\fR\n")
  endforeach()
  file(WRITE ${man_dir}/${prog}.h2m "[SEE ALSO]\n${see_also}")
  set(page ${man_dir}/${prog}.1.gz)
  add_custom_command(OUTPUT ${page}
    COMMAND ${CMAKE_COMMAND} -DHELP2MAN=${HELP2MAN} -DPROGRAM=$<TARGET_FILE:${prog}>
      -DNAME=${SUITE_MAN_NAME_${prog}} -DINCLUDE=${man_dir}/${prog}.h2m -DOUTPUT=${page}
      -P ${CMAKE_SOURCE_DIR}/cmake/manpage.cmake
    DEPENDS ${prog} ${man_dir}/${prog}.h2m ${CMAKE_SOURCE_DIR}/cmake/manpage.cmake
    COMMENT "Manual page ${prog}(1)" VERBATIM)
  list(APPEND SUITE_MAN_PAGES ${page})
endforeach()
add_custom_target(suite_man_pages ALL DEPENDS ${SUITE_MAN_PAGES})
install(FILES ${SUITE_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The Debian package: ringleiding_<version>_amd64.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ringleiding)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Ringleiding-ontwerp")
set(CPACK_PACKAGE_CONTACT "Ringleiding-ontwerp maintainers <maintainers@users.noreply.c-seed-6c59b1c4.example>")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "design hearing loops - ontwerp van ringleidingen (tekstscherm)")
# CPack puts the summary above it as the first line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Eight programs for designing an audio-frequency induction loop (hearing
loop) for a hall. Five are text-mode programs with a Dutch dialogue on an
80 x 25 screen: the magnetic field over the seats and the loop current
(lusveld), the amplifier, windings and wire (verstk), several windings and a
neighbouring loop (meerwdg), the reverberation time of the hall (zalgalm),
and a menu with the documents (startmnu). Three are command-line programs:
lusrapp, the field of the whole hall at a fine step (CSV) and the design
report with its IEC 60118-4 verdict (PDF, PNG, SVG); lusplan, which lays
out the loop layouts of the trade for a hall (perimeter, figure-of-eight,
array, phased array, low-spill phased array) and compares them on the same
seats; and lusdxf, which reads the hall and its seats from the architect's
DXF drawing into a loop file and writes the designed loop and its field
back as a DXF drawing.

Acht programma's voor het ontwerpen van een ringleiding voor slechthorenden
in een zaal. Vijf hebben een Nederlandse dialoog op een tekstscherm van
80 x 25: het magnetisch veld boven de stoelen en de stroom in de lus
(lusveld), de versterker, windingen en draad (verstk), meer windingen en een
lus ernaast (meerwdg), de nagalmtijd van de zaal (zalgalm) en een menu met
de documenten (startmnu). Drie werken op de opdrachtregel: lusrapp, het
veld van de hele zaal in een fijn raster (CSV) en het ontwerprapport met de
toetsing aan IEC 60118-4 (PDF, PNG, SVG); lusplan, dat de gangbare
lusindelingen voor een zaal legt (omtrek, acht, array, fase-array, fase-array
met weinig overspraak) en ze op dezelfde stoelen vergelijkt; en lusdxf, dat
de zaal en de stoelvakken uit de DXF-tekening van de architect als lusbestand
leest en de gelegde lus met haar veld terugschrijft als DXF-tekening.")
# The editor scripts (lusedit.bat, kblok.com) call sensible-editor; the
# libraries (libdxflib3 among them) come from dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "sensible-utils")
include(CPack)

# Tests of the install and of the package (they share the build's install).
add_test(NAME install.prefix COMMAND bash ${CMAKE_SOURCE_DIR}/tests/install/install_test.sh
  ${CMAKE_BINARY_DIR} ${PROJECT_VERSION} ${SUITE_INSTALLED_PROGRAMS})
add_test(NAME install.package COMMAND bash ${CMAKE_SOURCE_DIR}/tests/install/package_test.sh
  ${CMAKE_BINARY_DIR} ${PROJECT_VERSION} ${SUITE_INSTALLED_PROGRAMS})
set_tests_properties(install.prefix install.package PROPERTIES
  TIMEOUT 300 RESOURCE_LOCK install LABELS "e2e;install")
