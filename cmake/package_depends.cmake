# Read by cpack (CPACK_PROJECT_CONFIG_FILE) in an ARM cross build: the
# package's dependencies, worked out from the program itself. dpkg-shlibdeps
# cannot do it here, since the target's libraries are not this machine's.
#
# The program's version-needs section names each shared library it uses and
# the symbol versions it uses from it (GLIBC_2.34, GLIBCXX_3.4.29, GCC_3.0, ...).
# Debian's symbols files give the first package version that has each symbol
# version; the dependency is the greatest of them. Symbol versions are the
# same on every architecture, so the host's files serve where the target's
# cross package has none, and a C library or libgcc_s version that only an
# older architecture knows (GLIBC_2.17 on arm64) is its own number.
set(program ${CPACK_TORMALIND_PROGRAM})
execute_process(COMMAND ${CPACK_TORMALIND_READELF} --version-info --dynamic --wide ${program}
  OUTPUT_VARIABLE info RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cannot read the version needs of ${program}")
endif()

# The library each package carries.
set(package_of_libc.so.6 libc6)
set(package_of_libm.so.6 libc6)
set(package_of_libstdc++.so.6 libstdc++6)
set(package_of_libgcc_s.so.1 libgcc-s1)

set(packages "")
string(REPLACE "\n" ";" lines "${info}")
foreach(line IN LISTS lines)
  if(line MATCHES "\\(NEEDED\\) +Shared library: \\[(.+)\\]")
    set(library ${CMAKE_MATCH_1})
    if(NOT DEFINED package_of_${library})
      message(FATAL_ERROR "${program} needs ${library}, which no package here is known to carry")
    endif()
    set(package ${package_of_${library}})
    list(APPEND packages ${package})
    if(NOT DEFINED least_${package})
      set(least_${package} "")
    endif()
  elseif(line MATCHES "File: ([^ ]+)")
    set(package ${package_of_${CMAKE_MATCH_1}})
  elseif(line MATCHES "Name: ([A-Z_]+)_([0-9.]+) ")
    set(tag ${CMAKE_MATCH_1}_${CMAKE_MATCH_2})
    set(number ${CMAKE_MATCH_2})
    set(version "")
    foreach(symbols /var/lib/dpkg/info/${package}-${CPACK_DEBIAN_PACKAGE_ARCHITECTURE}-cross.symbols
                    /var/lib/dpkg/info/${package}:amd64.symbols)
      if(version STREQUAL "" AND EXISTS ${symbols})
        file(STRINGS ${symbols} found REGEX "^ ${tag}@${tag} ")
        if(found)
          string(REGEX REPLACE "^ [^ ]+ ([^ ]+).*" "\\1" version "${found}")
        endif()
      endif()
    endforeach()
    if(version STREQUAL "" AND CMAKE_MATCH_1 MATCHES "^(GLIBC|GCC)$")
      set(version ${number})
    endif()
    if(version STREQUAL "")
      message(FATAL_ERROR "${program} uses ${tag} of ${package}, which no symbols file here dates")
    endif()
    if(least_${package} STREQUAL "" OR version VERSION_GREATER least_${package})
      set(least_${package} ${version})
    endif()
  endif()
endforeach()

list(REMOVE_DUPLICATES packages)
list(SORT packages)
set(depends "")
foreach(package IN LISTS packages)
  if(least_${package} STREQUAL "")
    list(APPEND depends "${package}")
  else()
    list(APPEND depends "${package} (>= ${least_${package}})")
  endif()
endforeach()
string(JOIN ", " CPACK_DEBIAN_PACKAGE_DEPENDS ${depends})
message(STATUS "Depends: ${CPACK_DEBIAN_PACKAGE_DEPENDS}")
