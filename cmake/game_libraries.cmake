# The game's folders, each a library of its own, from the bottom up:
#
#   engine ← state ← audio ← world ← enemies ← rider ← effects ← view ← race ← screens ← frame
#
# (the course designer stands beside the state). A folder's sources see the
# headers of their own folder and of the folders below it, and no others:
# each library's include folder (faces/NAME in the build) holds links to just
# those folders, and a library passes on to the ones above it only its own.
# An include against the one-way rule therefore fails to build ("No such file
# or directory"); CTest's one_way_includes tests show that it does.
#
# frostrike_libraries(SRC_DIR) makes the engine, the course designer, the
# libraries game_NAME and the library `game` that links them all and lets its
# users (the program, the tests, the benchmarks and the fuzzers) include any
# folder's headers. The game's own build and the fuzzers' project both call it.
set(FROSTRIKE_GAME_FOLDERS state audio world enemies rider effects view race screens frame)

function(frostrike_game_faces name src)
  set(dir ${CMAKE_BINARY_DIR}/faces/${name})
  file(REMOVE_RECURSE ${dir})
  file(MAKE_DIRECTORY ${dir})
  foreach(folder ${ARGN})
    file(CREATE_LINK ${src}/${folder} ${dir}/${folder} SYMBOLIC)
  endforeach()
endfunction()

macro(frostrike_libraries src)
  find_package(PkgConfig REQUIRED)
  find_package(SDL2 CONFIG REQUIRED)
  find_package(OpenAL REQUIRED)
  find_package(TinyGLTF CONFIG REQUIRED)
  find_package(nlohmann_json REQUIRED)
  find_package(Freetype REQUIRED)
  find_package(Fontconfig REQUIRED)
  pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
  pkg_check_modules(MPG123 REQUIRED IMPORTED_TARGET libmpg123)
  pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
  find_package(X11 REQUIRED)

  # The engine layer: the CPU-side world, the headless and sdl-gl backends.
  file(GLOB ENGINE_SOURCES CONFIGURE_DEPENDS ${src}/engine/*.cpp ${src}/engine/*/*.cpp)
  add_library(engine STATIC ${ENGINE_SOURCES})
  target_include_directories(engine PUBLIC ${src}/engine)
  target_link_libraries(engine PUBLIC SDL2::SDL2 PkgConfig::EPOXY OpenAL::OpenAL PkgConfig::MPG123
                        PkgConfig::STB TinyGLTF::TinyGLTF nlohmann_json::nlohmann_json
                        Freetype::Freetype Fontconfig::Fontconfig X11::X11)

  # The course designer: the asset generator's shipped courses and the game's
  # new courses from a seed. Additions and products are never fused into one
  # rounding, so a course comes out the same on every machine.
  file(GLOB DESIGNER_SOURCES CONFIGURE_DEPENDS ${src}/designer/*.cpp)
  add_library(designer STATIC ${DESIGNER_SOURCES})
  target_compile_options(designer PRIVATE -ffp-contract=off)

  frostrike_game_libraries(${src})
endmacro()

function(frostrike_game_libraries src)
  cmake_path(ABSOLUTE_PATH src NORMALIZE)
  # The designer sees only itself; the asset generator builds on it too.
  frostrike_game_faces(designer ${src} designer)
  target_include_directories(designer PUBLIC ${CMAKE_BINARY_DIR}/faces/designer)

  set(seen engine designer)
  set(below designer engine)
  foreach(folder ${FROSTRIKE_GAME_FOLDERS})
    list(APPEND seen ${folder})
    frostrike_game_faces(${folder} ${src} ${seen})
    file(GLOB sources CONFIGURE_DEPENDS ${src}/${folder}/*.cpp)
    list(FILTER sources EXCLUDE REGEX "/frame/main\\.cpp$")
    add_library(game_${folder} STATIC ${sources})
    target_include_directories(game_${folder} PUBLIC ${CMAKE_BINARY_DIR}/faces/${folder})
    target_link_libraries(game_${folder} PUBLIC ${below})
    list(PREPEND below game_${folder})
  endforeach()
  add_library(game INTERFACE)
  target_include_directories(game INTERFACE ${src})
  target_link_libraries(game INTERFACE ${below})
endfunction()
