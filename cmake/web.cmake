# The web build, configured with emcmake: the libraries are the ones
# scripts/web builds for the web into BEIGEBOX_WEB_PREFIX, under the same
# target names the native build gets from its packages; the header-only ones
# (nlohmann_json, stb) are the system's headers, seen through a folder of
# their own so that no other native header is reachable.

set(BEIGEBOX_WEB_PREFIX "" CACHE PATH "Where scripts/web installed the libraries built for the web")
if(NOT EXISTS "${BEIGEBOX_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "No web libraries in BEIGEBOX_WEB_PREFIX='${BEIGEBOX_WEB_PREFIX}': build with scripts/web build")
endif()

function(web_library target file)
  add_library(${target} STATIC IMPORTED)
  set_target_properties(${target} PROPERTIES IMPORTED_LOCATION "${BEIGEBOX_WEB_PREFIX}/lib/${file}"
    INTERFACE_INCLUDE_DIRECTORIES "${BEIGEBOX_WEB_PREFIX}/include;${BEIGEBOX_WEB_PREFIX}/include/SDL2"
    INTERFACE_LINK_LIBRARIES "${ARGN}")
endfunction()

web_library(web::zlib libz.a)
web_library(web::freetype libfreetype.a web::zlib)
web_library(SDL2::SDL2 libSDL2.a)
web_library(SDL2_ttf::SDL2_ttf libSDL2_ttf.a "web::freetype;SDL2::SDL2")
web_library(box2d::box2d libbox2d.a)
web_library(PkgConfig::PNG libpng16.a web::zlib)
web_library(PkgConfig::MINIZIP libminizip.a web::zlib)

set(WEB_SYSTEM_HEADERS ${CMAKE_BINARY_DIR}/system-headers)
file(MAKE_DIRECTORY ${WEB_SYSTEM_HEADERS})
foreach(folder nlohmann stb)
  if(NOT EXISTS ${WEB_SYSTEM_HEADERS}/${folder})
    file(CREATE_LINK /usr/include/${folder} ${WEB_SYSTEM_HEADERS}/${folder} SYMBOLIC)
  endif()
endforeach()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${WEB_SYSTEM_HEADERS})
add_library(PkgConfig::STB INTERFACE IMPORTED)
set_target_properties(PkgConfig::STB PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${WEB_SYSTEM_HEADERS})

# The game throws and catches (the console's errors, the catalogue's); the
# browser's own exceptions are the small and fast kind.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

# A phone downloads the module before the game starts: the game's code is
# built for size (at -O3 the module was 889 kB gzipped, at -Os 761 kB). The
# page's measured frames, load and game start stayed the same: the browser's
# own drawing and start-up outweigh the game's code in them.
set(CMAKE_CXX_FLAGS_RELEASE "-Os -DNDEBUG")

# SDL's renderer draws with WebGL 1 as it is, and asks for no extension:
# emscripten would otherwise switch on every one the browser has (about 35,
# compressed texture formats and float buffers among them) as the context is
# made, 12 ms of a page's load in Chromium and 60 ms at 6x throttling. The
# pages measured beside the game's are linked the same way.
set(WEB_GL_LINK_OPTIONS -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0)

# The game's canvas keeps its drawing from one frame to the next
# (preserveDrawingBuffer; GL_TESTING is the one setting of emscripten's that
# asks for it), so that a frame that changes the countdown's digits draws
# only them and presents: drawn into a layer of the screen's size and copied
# whole to the canvas, each second cost the idle room's tab about as much CPU
# again as the bare page's whole minute of frames.
set(WEB_KEPT_CANVAS_LINK_OPTIONS -sGL_TESTING=1)

# The page: the game's script and module, the fonts, the shell and its
# service worker, all in dist/.
set(WEB_DIST ${CMAKE_BINARY_DIR}/dist)
set(WEB_FONT_DIR /usr/share/fonts/truetype/dejavu)
function(beigebox_web_page target)
  set_target_properties(${target} PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${WEB_DIST})
  target_link_options(${target} PRIVATE
    -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
    -sFORCE_FILESYSTEM=1 -sEXIT_RUNTIME=0 ${WEB_GL_LINK_OPTIONS} ${WEB_KEPT_CANVAS_LINK_OPTIONS}
    -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_beigebox_command,_beigebox_file_picked,_beigebox_wake,_beigebox_leaving,_beigebox_has_unsaved_progress,_beigebox_fuller_font_placed,_beigebox_keyboard_text,_beigebox_keyboard_done,_beigebox_take_input,_beigebox_safe_area_changed
    # The helpers of emscripten's own that SDL's sound calls from its script
    # (resuming the browser's audio at the first touch, among them).
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library_functions.json
    -sEXPORTED_RUNTIME_METHODS=ccall,FS,HEAPU8,UTF8ToString,addRunDependency,removeRunDependency)
  # The icons are drawn by the game's own pixel-art code, run in node.
  add_executable(beigebox_icons ${CMAKE_SOURCE_DIR}/tools/web_icons.cpp)
  target_link_libraries(beigebox_icons PRIVATE beigebox_lib)
  target_link_options(beigebox_icons PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1
    # The module inside the script: node 20 cannot fetch it by a file path.
    -sSINGLE_FILE=1)
  set_target_properties(beigebox_icons PROPERTIES SUFFIX ".js")
  find_program(WEB_NODE node REQUIRED)
  file(MAKE_DIRECTORY ${WEB_DIST})
  set(icons ${WEB_DIST}/icon-192.png ${WEB_DIST}/icon-512.png ${WEB_DIST}/icon-maskable-512.png)
  add_custom_command(OUTPUT ${icons}
    COMMAND ${WEB_NODE} $<TARGET_FILE:beigebox_icons> ${WEB_DIST}
    DEPENDS beigebox_icons COMMENT "Drawing the page's icons")
  # The fonts: cut down to what the page draws at once, and whole beside them
  # for a text that needs more, which the page fetches only then.
  find_program(WEB_PYTHON python3 REQUIRED)
  find_program(WEB_PYFTSUBSET pyftsubset REQUIRED)
  file(GLOB_RECURSE game_texts CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h)
  set(fonts)
  foreach(face DejaVuSans DejaVuSans-Bold)
    add_custom_command(OUTPUT ${WEB_DIST}/${face}.ttf
      COMMAND ${WEB_PYTHON} ${CMAKE_SOURCE_DIR}/tools/web_font_subset.py ${WEB_PYFTSUBSET}
        ${CMAKE_SOURCE_DIR} ${WEB_FONT_DIR}/${face}.ttf ${WEB_DIST}/${face}.ttf
      DEPENDS ${CMAKE_SOURCE_DIR}/tools/web_font_subset.py ${WEB_FONT_DIR}/${face}.ttf
        ${CMAKE_SOURCE_DIR}/assets/catalogue.json ${game_texts}
      COMMENT "Cutting ${face} down to the page's characters")
    add_custom_command(OUTPUT ${WEB_DIST}/${face}-Full.ttf
      COMMAND ${CMAKE_COMMAND} -E copy ${WEB_FONT_DIR}/${face}.ttf ${WEB_DIST}/${face}-Full.ttf
      DEPENDS ${WEB_FONT_DIR}/${face}.ttf)
    list(APPEND fonts ${WEB_DIST}/${face}.ttf ${WEB_DIST}/${face}-Full.ttf)
  endforeach()
  # Run at every build: the service worker's list and digest follow the files,
  # and every file a host may send compressed has its compressed copies.
  add_custom_target(web_page ALL
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR} -DDIST=${WEB_DIST} -P ${CMAKE_SOURCE_DIR}/cmake/web_dist.cmake
    COMMAND ${WEB_NODE} ${CMAKE_SOURCE_DIR}/tools/web_compress.mjs ${WEB_DIST}
    DEPENDS ${target} ${icons} ${fonts}
    COMMENT "Putting the page together in dist/")
endfunction()

# The web rows of the performance table (scripts/web perf), in bench/ beside
# dist/: a bare SDL page linked as the game's is, the baseline of the page's
# load, weight and idling; and a page that times the game's frames in the
# browser's renderer beside bare ones.
set(WEB_BENCH ${CMAKE_BINARY_DIR}/bench)
set(WEB_PAGE_LINK_OPTIONS -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sEXIT_RUNTIME=0
  ${WEB_GL_LINK_OPTIONS})
function(beigebox_web_bench)
  add_executable(bare_page EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/bench/web/bare_page.cpp)
  target_link_libraries(bare_page PRIVATE SDL2::SDL2)
  target_link_options(bare_page PRIVATE ${WEB_PAGE_LINK_OPTIONS})
  add_executable(web_frames EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/bench/web/web_frames.cpp)
  target_include_directories(web_frames PRIVATE ${CMAKE_SOURCE_DIR}/bench)
  target_link_libraries(web_frames PRIVATE beigebox_lib)
  target_link_options(web_frames PRIVATE ${WEB_PAGE_LINK_OPTIONS} -sFORCE_FILESYSTEM=1
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library_functions.json
    -sEXPORTED_RUNTIME_METHODS=FS,UTF8ToString)
  set_target_properties(bare_page web_frames PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${WEB_BENCH})
  add_custom_target(web_bench
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/bench/web/bare.html
      ${CMAKE_SOURCE_DIR}/bench/web/frames.html ${WEB_FONT_DIR}/DejaVuSans.ttf
      ${WEB_FONT_DIR}/DejaVuSans-Bold.ttf ${WEB_BENCH}
    DEPENDS bare_page web_frames
    COMMENT "Putting the measuring pages together in bench/")
endfunction()
