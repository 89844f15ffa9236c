# What a Windows user downloads, named with the version of res/version.h: the portable zip
# (target portable_zip: dist/Morvanta-<version>-win32.zip, or -win64) and the installer made with
# NSIS's makensis from installer/morvanta.nsi (target installer: dist/Morvanta-<version>-setup.exe
# from the 32-bit tree, dist/Morvanta-<version>-win64-setup.exe from the 64-bit one).
# scripts/package builds both; the installer test installs and removes the installer. Without
# makensis there is no installer target.

file(STRINGS ${CMAKE_SOURCE_DIR}/res/version.h version_line REGEX "^#define MORVANTA_VERSION_TEXT ")
string(REGEX REPLACE "^#define MORVANTA_VERSION_TEXT \"([0-9.]+)\".*" "\\1" MORVANTA_VERSION "${version_line}")

if(WIN32 AND TARGET morvanta AND TARGET automation)
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(package_arch win64)
  else()
    set(package_arch win32)
  endif()
  set(dist ${CMAKE_BINARY_DIR}/dist)
  set(bin $<TARGET_FILE_DIR:morvanta>)
  file(GLOB example_robots CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/examples/*.txt)
  # The manual is written into bin/Help by the target "manual" from the files under docs/manual.
  file(GLOB_RECURSE help_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/docs/manual/*)
  set(package_inputs morvanta morvanta-script automation manual ${example_robots} ${help_sources}
      ${CMAKE_SOURCE_DIR}/res/tips.txt)

  # The folder a user unpacks anywhere and starts morvanta.exe in: the robots' folder beside it
  # holds the examples.
  set(portable ${CMAKE_BINARY_DIR}/portable/Morvanta)
  set(MORVANTA_PORTABLE_ZIP ${dist}/Morvanta-${MORVANTA_VERSION}-${package_arch}.zip)
  add_custom_command(
    OUTPUT ${MORVANTA_PORTABLE_ZIP}
    COMMAND ${CMAKE_COMMAND} -E remove_directory ${portable}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${portable}/script ${dist}
    COMMAND ${CMAKE_COMMAND} -E copy ${bin}/morvanta.exe ${bin}/morvanta-script.exe ${bin}/automation.dll
            ${bin}/tips.txt ${portable}
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${bin}/Help ${portable}/Help
    COMMAND ${CMAKE_COMMAND} -E copy ${example_robots} ${portable}/script
    COMMAND ${CMAKE_COMMAND} -E rm -f ${MORVANTA_PORTABLE_ZIP}
    COMMAND ${CMAKE_COMMAND} -E chdir ${CMAKE_BINARY_DIR}/portable
            ${CMAKE_COMMAND} -E tar cf ${MORVANTA_PORTABLE_ZIP} --format=zip Morvanta
    DEPENDS ${package_inputs}
    VERBATIM)
  add_custom_target(portable_zip DEPENDS ${MORVANTA_PORTABLE_ZIP})

  find_program(MAKENSIS makensis)
  if(MAKENSIS)
    if(package_arch STREQUAL win64)
      set(MORVANTA_INSTALLER ${dist}/Morvanta-${MORVANTA_VERSION}-win64-setup.exe)
      set(installer_arch -DAMD64)
    else()
      set(MORVANTA_INSTALLER ${dist}/Morvanta-${MORVANTA_VERSION}-setup.exe)
      set(installer_arch)
    endif()
    add_custom_command(
      OUTPUT ${MORVANTA_INSTALLER}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${dist}
      COMMAND ${MAKENSIS} -V2 -DVERSION=${MORVANTA_VERSION} -DSOURCE=${CMAKE_SOURCE_DIR} -DBIN=${bin}
              -DOUTFILE=${MORVANTA_INSTALLER} ${installer_arch} ${CMAKE_SOURCE_DIR}/installer/morvanta.nsi
      DEPENDS ${package_inputs} ${CMAKE_SOURCE_DIR}/installer/morvanta.nsi
      VERBATIM)
    add_custom_target(installer DEPENDS ${MORVANTA_INSTALLER})
  endif()
endif()
