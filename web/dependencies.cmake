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
add_library(flagshot_stb STATIC ${CMAKE_CURRENT_LIST_DIR}/stb.cpp)
target_include_directories(flagshot_stb SYSTEM PUBLIC ${host_include} /usr/include/stb)
target_compile_options(flagshot_stb PRIVATE -w)  # stb's own code, as it is
add_library(PkgConfig::STB INTERFACE IMPORTED)
target_link_libraries(PkgConfig::STB INTERFACE flagshot_stb)
find_package(SDL2 REQUIRED CONFIG PATHS ${FLAGSHOT_WEB_SDL2}/lib/cmake/SDL2 NO_DEFAULT_PATH
             NO_CMAKE_FIND_ROOT_PATH)
