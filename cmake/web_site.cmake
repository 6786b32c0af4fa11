# Finishes the browser build's site (cmake -P): names the build after the
# contents of its files, writes the service worker that keeps exactly these
# files under that name, and makes the gzip and brotli copies a web server
# sends to browsers that accept them.
# -DSITE=dir -DFILES=name;... -DTEMPLATE=service-worker.js -DGZIP=gzip -DBROTLI=brotli
set(digests "")
foreach(name ${FILES})
  file(SHA256 ${SITE}/${name} digest)
  string(APPEND digests "${name} ${digest}\n")
endforeach()
string(SHA256 build "${digests}")
string(SUBSTRING "${build}" 0 16 TALVEK_BUILD)

# The site's root is the page too ("./"), as a host serves index.html there.
set(TALVEK_FILES "'./'")
foreach(name ${FILES})
  string(APPEND TALVEK_FILES ", '${name}'")
endforeach()
configure_file(${TEMPLATE} ${SITE}/service-worker.js @ONLY)

# Pictures in PNG are compressed already.
set(compressed ${FILES} service-worker.js)
list(FILTER compressed EXCLUDE REGEX "\\.png$")
foreach(name ${compressed})
  execute_process(COMMAND ${GZIP} -9 -n -f -k ${SITE}/${name} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip ${name} failed")
  endif()
  execute_process(COMMAND ${BROTLI} -q 11 -f -k ${SITE}/${name} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "brotli ${name} failed")
  endif()
endforeach()
