# Writes the service worker with the list of the site's files and a version
# that changes whenever one of them does.
#   cmake -DSITE=<folder> -DTEMPLATE=<sw.js.in> -DFILES=<a|b|...> -P ServiceWorker.cmake
string(REPLACE "|" ";" files "${FILES}")
set(digests "")
set(quoted "'./'")
foreach(file IN LISTS files)
  file(SHA256 ${SITE}/${file} digest)
  string(APPEND digests "${file}:${digest}\n")
  string(APPEND quoted ", '${file}'")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING "${version}" 0 16 NORUKA_SITE_VERSION)
set(NORUKA_SITE_FILES "${quoted}")
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
