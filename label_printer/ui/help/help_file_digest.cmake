# Writes the SHA-256 digest of the help file into a header for the viewer.
#   cmake -DHELP_FILE=TORVAN-K.rcc -DOUTPUT=help_file_digest.h -P help_file_digest.cmake
file(SHA256 ${HELP_FILE} digest)
file(CONFIGURE OUTPUT ${OUTPUT} CONTENT "#pragma once
// The digest of the help file this program was built with.
#define TORVAN_HELP_FILE_SHA256 \"${digest}\"
")
