# What a cross build for Windows changes, included from the top level after
# Qt was found. The Qt of the build is the Windows one; the tools that run at
# the build (rcc, moc, the icon renderer) are the host's.

# Debian's host rcc compresses with zstd, which the Windows Qt cannot read:
# every call of rcc, automatic or explicit, goes through a wrapper that asks
# for zlib.
get_target_property(torvan_host_rcc Qt6::rcc IMPORTED_LOCATION_NONE)
if(NOT torvan_host_rcc)
  get_target_property(torvan_host_rcc Qt6::rcc LOCATION)
endif()
set(torvan_rcc_wrapper ${CMAKE_BINARY_DIR}/host-tools/rcc-no-zstd)
file(CONFIGURE OUTPUT ${torvan_rcc_wrapper}.in CONTENT "#!/bin/sh
exec \"${torvan_host_rcc}\" --no-zstd \"$@\"
")
file(COPY_FILE ${torvan_rcc_wrapper}.in ${torvan_rcc_wrapper} ONLY_IF_DIFFERENT)
file(CHMOD ${torvan_rcc_wrapper} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
     GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
foreach(config "" _NONE _RELEASE _RELWITHDEBINFO _DEBUG)
  set_target_properties(Qt6::rcc PROPERTIES IMPORTED_LOCATION${config} ${torvan_rcc_wrapper})
endforeach()
set(CMAKE_AUTORCC_OPTIONS --no-zstd)
