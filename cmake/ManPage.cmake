# cmake -DPROGRAM=<built qorv> -DVERSION=<version> -DOUTPUT=<qorv.1> -P ManPage.cmake
# The manual page from the program's own --help text, so that the two never tell different things.
execute_process(COMMAND ${PROGRAM} --help OUTPUT_VARIABLE help RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --help failed: ${result}")
endif()
# roff: a backslash is written \e; a line starting with "." or "'" would be a request.
string(REPLACE "\\" "\\e" help "${help}")
string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" help "${help}")
string(REGEX REPLACE "\n$" "" help "${help}")
file(WRITE ${OUTPUT}
".TH QORV 1 \"\" \"qorv ${VERSION}\" \"User Commands\"\n"
".SH NAME\n"
"qorv \\- Quorvane Configuration Utility for fire alarm control panels\n"
".SH DESCRIPTION\n"
".nf\n"
"${help}\n"
".fi\n")
