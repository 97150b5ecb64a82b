# Run after the web link: copies the page's files beside the game's script,
# module and fonts in DIST, and writes the service worker with the list of
# every file and a digest of their contents. The whole fonts are kept apart:
# the page fetches them only for a text that needs them, and the worker
# keeps them once they were fetched. The compressed copies (FILE.gz,
# FILE.br) are the same files and are not listed.
# cmake -DSOURCE=repo -DDIST=dist -P web_dist.cmake

foreach(file index.html beigebox_storage.js beigebox_page.js phone_keyboard.js safe_area.js loading_bar.js module_compiler.js beigebox.webmanifest)
  file(COPY_FILE ${SOURCE}/web/${file} ${DIST}/${file} ONLY_IF_DIFFERENT)
endforeach()

file(GLOB served RELATIVE ${DIST} ${DIST}/*)
list(REMOVE_ITEM served service_worker.js)
list(FILTER served EXCLUDE REGEX "\\.(gz|br)$")
list(SORT served)
set(listed "'./'")
set(onDemand "")
set(contents "")
foreach(file IN LISTS served)
  if(IS_DIRECTORY ${DIST}/${file})
    continue()
  endif()
  file(SHA256 ${DIST}/${file} digest)
  string(APPEND contents "${file} ${digest}\n")
  if(file MATCHES "-Full\\.ttf$")
    list(APPEND onDemand "'${file}'")
  else()
    string(APPEND listed ", '${file}'")
  endif()
endforeach()
string(SHA256 DIGEST "${contents}")
string(SUBSTRING ${DIGEST} 0 16 DIGEST)
set(FILES ${listed})
list(JOIN onDemand ", " ON_DEMAND)
configure_file(${SOURCE}/web/service_worker.js.in ${DIST}/service_worker.js @ONLY)
