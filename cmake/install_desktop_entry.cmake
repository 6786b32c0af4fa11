# Run by cmake --install: writes the desktop entry with the installed
# program's full path in Exec and TryExec, so that a desktop starts it even
# when the prefix's bin/ is not on its PATH (~/.local/bin is not, until the
# next login after it was made). The prefix is the one given at install time.
# Set before: TALVEK_DESKTOP_SOURCE, TALVEK_BINDIR, TALVEK_APPLICATIONSDIR.
# A relative directory is below the prefix, an absolute one stands as it is.
cmake_path(ABSOLUTE_PATH TALVEK_BINDIR BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}"
           OUTPUT_VARIABLE bindir)
cmake_path(ABSOLUTE_PATH TALVEK_APPLICATIONSDIR BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}"
           OUTPUT_VARIABLE applicationsdir)
set(program "${bindir}/talvek")
# Exec takes a quoted argument where the path has a blank or a reserved
# character; a value's backslashes are doubled once more for the key file.
set(command "${program}")
if(NOT command MATCHES "^[A-Za-z0-9/._+-]+$")
  string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" command "${command}")
  set(command "\"${command}\"")
endif()
string(REPLACE "\\" "\\\\" command "${command}")
string(REPLACE "%" "%%" command "${command}")
string(REPLACE "\\" "\\\\" tryexec "${program}")

file(READ "${TALVEK_DESKTOP_SOURCE}" entry)
string(REPLACE "\nExec=talvek\n" "\nTryExec=${tryexec}\nExec=${command}\n" written "${entry}")
if(written STREQUAL entry)
  message(FATAL_ERROR "${TALVEK_DESKTOP_SOURCE} has no line Exec=talvek")
endif()

set(target "$ENV{DESTDIR}${applicationsdir}/talvek.desktop")
message(STATUS "Installing: ${target}")
file(WRITE "${target}" "${written}")
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${target}")
