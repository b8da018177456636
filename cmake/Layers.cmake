# Who may include whom. One row per part of the program: the folders that are its own (from the source
# root), the libraries whose headers it may include (every library those see, too: the list is closed),
# and the outside libraries it may include. The build makes the libraries, their link lines and their
# include roots from these rows; the `layers` test reads every include of every file in these folders
# and fails on one the row does not allow.
#
# The engine knows nothing of the game; the game's behaviour talks only to the engine; the scene (what an
# editor would have made: art, prefabs, stages, the first scene) sits on the behaviour; the harness (the
# dump's game sections and the bots) on the scene. SDL, GL and the stb decoders stay in the desktop
# backend, except in the tests that drive that backend or decode its screenshots; SQLite stays in the
# event store's backend; the command-line parser (CLI11) stays in the app.

macro(checkpoint_layer name)
  cmake_parse_arguments(LAYER "" "" "DIRS;SEES;OUTSIDE" ${ARGN})
  list(APPEND CHECKPOINT_LAYERS ${name})
  set(CHECKPOINT_LAYER_${name}_DIRS ${LAYER_DIRS})
  set(CHECKPOINT_LAYER_${name}_SEES ${LAYER_SEES})
  set(CHECKPOINT_LAYER_${name}_OUTSIDE ${LAYER_OUTSIDE})
endmacro()

# Libraries.
checkpoint_layer(engine DIRS engine)
checkpoint_layer(platform_headless DIRS platform/headless SEES engine)
checkpoint_layer(platform_sdl DIRS platform/sdl SEES engine OUTSIDE SDL GL epoxy stb)
checkpoint_layer(platform_linux DIRS platform/linux SEES engine)
checkpoint_layer(platform_sqlite DIRS platform/sqlite SEES engine OUTSIDE sqlite)
checkpoint_layer(platform_net DIRS platform/net SEES engine OUTSIDE curl)
checkpoint_layer(platform_av DIRS platform/av SEES engine OUTSIDE av)
checkpoint_layer(game DIRS core gameplay ui room content services servicekit SEES engine)
checkpoint_layer(scene DIRS scene SEES game engine)
checkpoint_layer(harness DIRS harness SEES scene game engine platform_headless)

# Programs: the game, the data tools, the benchmarks. The game's window modes and the desktop backends
# only they use are a module the game opens for them alone, so a headless run loads none of them.
checkpoint_layer(checkpoint DIRS app SEES harness scene game engine platform_headless platform_sqlite platform_net
                 OUTSIDE CLI11)
checkpoint_layer(checkpoint_window DIRS app/window SEES checkpoint harness scene game engine platform_headless
                 platform_sqlite platform_net platform_sdl platform_linux platform_av)
checkpoint_layer(tools DIRS tools SEES scene game engine)
# The development cross-promotion server: a program of its own, outside the game.
checkpoint_layer(crosspromo_server DIRS tools/crosspromo-server OUTSIDE httplib openssl)
checkpoint_layer(bench DIRS bench SEES harness scene game engine platform_headless)
# What a picture costs on the machine without the game: the benchmarks' yardstick, on its own.
checkpoint_layer(bench_reference DIRS bench/reference OUTSIDE SDL GL epoxy)

# Tests, one row per test binary (or family of them).
checkpoint_layer(engine_tests DIRS tests/engine SEES engine platform_headless)
checkpoint_layer(game_tests DIRS tests/game SEES harness scene game engine platform_headless OUTSIDE stb)
checkpoint_layer(platform_tests DIRS tests/platform SEES platform_sdl platform_linux platform_sqlite platform_headless
                 engine OUTSIDE SDL)
# Against a real local https server: the network backend, the game's cross-promotion over it, and the
# event upload, down to the data folder's store that a killed game leaves behind.
checkpoint_layer(net_tests DIRS tests/net SEES harness scene game engine platform_headless platform_net
                 platform_av platform_sqlite)
checkpoint_layer(fuzz DIRS tests/fuzz SEES scene game engine platform_headless)
checkpoint_layer(layer_check DIRS tests/layers)

# The outside libraries above, by the include paths that name them (ECMAScript regular expressions).
set(CHECKPOINT_OUTSIDE SDL GL epoxy stb sqlite curl av httplib openssl CLI11)
set(CHECKPOINT_OUTSIDE_SDL "^SDL")
set(CHECKPOINT_OUTSIDE_GL "^(GL|GLES[0-9]*|EGL|KHR)/")
set(CHECKPOINT_OUTSIDE_epoxy "^epoxy/")
set(CHECKPOINT_OUTSIDE_stb "^stb[_/]")
set(CHECKPOINT_OUTSIDE_sqlite "^sqlite3")
set(CHECKPOINT_OUTSIDE_curl "^curl/")
set(CHECKPOINT_OUTSIDE_av "^lib(avcodec|avformat|avutil|swscale|swresample)/")
set(CHECKPOINT_OUTSIDE_httplib "^httplib\\.h$")
set(CHECKPOINT_OUTSIDE_openssl "^openssl/")
set(CHECKPOINT_OUTSIDE_CLI11 "^CLI/")
