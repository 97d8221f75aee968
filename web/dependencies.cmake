# The browser build's dependencies. nlohmann-json and stb are Debian's header-only packages, seen
# through a folder that holds only them: the rest of /usr/include is the host's C library, which
# must not mix with emscripten's. SDL2 is the static build of Debian's source package made by
# scripts/web-sdl2.sh (FLAGSHOT_WEB_SDL2 is its prefix).
set(FLAGSHOT_WEB_SDL2 "${CMAKE_SOURCE_DIR}/build/web-sdl2" CACHE PATH "SDL2 built for the web")
set(host_include ${CMAKE_BINARY_DIR}/host-include)
file(MAKE_DIRECTORY ${host_include})
foreach(dir nlohmann stb)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "missing /usr/include/${dir}: run scripts/install-deps.sh")
  endif()
  file(CREATE_LINK /usr/include/${dir} ${host_include}/${dir} SYMBOLIC)
endforeach()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${host_include})
add_library(PkgConfig::STB INTERFACE IMPORTED)
target_include_directories(PkgConfig::STB SYSTEM INTERFACE ${host_include} /usr/include/stb)
find_package(SDL2 REQUIRED CONFIG PATHS ${FLAGSHOT_WEB_SDL2}/lib/cmake/SDL2 NO_DEFAULT_PATH
             NO_CMAKE_FIND_ROOT_PATH)

# The game's own try/catch (the save file's folder) must catch on the web too.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
