# SPDX-License-Identifier: GPL-3.0-or-later
# One manual page: help2man over the program's --help and --version, then the
# headings it writes in English made Dutch, and the result compressed.
# Arguments: HELP2MAN, PROGRAM, NAME (the one-line name), INCLUDE, OUTPUT.
get_filename_component(command ${PROGRAM} NAME)
execute_process(
  COMMAND ${HELP2MAN} --no-info --section=1 --manual=Gebruikersopdrachten
          --name=${NAME} --include=${INCLUDE} ${PROGRAM}
  OUTPUT_VARIABLE page RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "help2man ${command}: ${status}")
endif()

# The "Gebruik:" line of --help becomes the synopsis.
if(NOT page MATCHES "\n\\.SH DESCRIPTION\nGebruik: ([^\n]*)\n(\\.PP\n)?")
  message(FATAL_ERROR "${command} --help does not begin with a line \"Gebruik: ...\"")
endif()
set(usage_block "${CMAKE_MATCH_0}")
set(usage "${CMAKE_MATCH_1}")
string(REGEX REPLACE "\\\\f[BIR]" "" usage "${usage}")
string(FIND "${usage}" " " blank)
string(SUBSTRING "${usage}" 0 ${blank} usage_command)
math(EXPR blank "${blank} + 1")
string(SUBSTRING "${usage}" ${blank} -1 usage_rest)
string(REPLACE "${usage_block}"
       "\n.SH OVERZICHT\n.B ${usage_command}\n${usage_rest}\n.SH BESCHRIJVING\n" page "${page}")
string(REPLACE "\n.SH NAME\n" "\n.SH NAAM\n" page "${page}")
string(REPLACE "\n.SH \"SEE ALSO\"\n" "\n.SH \"ZIE OOK\"\n" page "${page}")
set(months januari februari maart april mei juni juli augustus september oktober november december)
set(english January February March April May June July August September October November December)
foreach(i RANGE 11)
  list(GET english ${i} from)
  list(GET months ${i} to)
  string(REGEX REPLACE "(\n\\.TH [^\n]*\")${from} " "\\1${to} " page "${page}")
endforeach()

get_filename_component(dir ${OUTPUT} DIRECTORY)
string(REGEX REPLACE "\\.gz$" "" plain ${OUTPUT})
file(WRITE ${plain} "${page}")
execute_process(COMMAND gzip -9nf ${plain} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "gzip ${plain}: ${status}")
endif()
