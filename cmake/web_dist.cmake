# Run after the web link: copies the page's files and fonts beside the
# game's script and module in DIST, and writes the service worker with the
# list of every file and a digest of their contents.
# cmake -DSOURCE=repo -DDIST=dist -P web_dist.cmake

foreach(file index.html beigebox_storage.js beigebox_page.js phone_keyboard.js beigebox.webmanifest)
  file(COPY_FILE ${SOURCE}/web/${file} ${DIST}/${file} ONLY_IF_DIFFERENT)
endforeach()
foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf)
  file(COPY_FILE /usr/share/fonts/truetype/dejavu/${font} ${DIST}/${font} ONLY_IF_DIFFERENT)
endforeach()

file(GLOB served RELATIVE ${DIST} ${DIST}/*)
list(REMOVE_ITEM served service_worker.js)
list(SORT served)
set(listed "'./'")
set(contents "")
foreach(file IN LISTS served)
  if(IS_DIRECTORY ${DIST}/${file})
    continue()
  endif()
  file(SHA256 ${DIST}/${file} digest)
  string(APPEND contents "${file} ${digest}\n")
  string(APPEND listed ", '${file}'")
endforeach()
string(SHA256 DIGEST "${contents}")
string(SUBSTRING ${DIGEST} 0 16 DIGEST)
set(FILES ${listed})
configure_file(${SOURCE}/web/service_worker.js.in ${DIST}/service_worker.js @ONLY)
