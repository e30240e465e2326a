# Batches of the engine's and the game's sources compiled together (see
# frostrike_unity_groups in build_speed.cmake). No two files of a group define
# the same name in an unnamed namespace: such names would clash, or worse, one
# file's overload would quietly answer another file's call. A file in no group
# is compiled on its own, so a new file is always safe; when an edit makes two
# files of a group clash, move one of them to another group.
# cmake/check_unity_groups.py BUILD_DIR lists the names two files of a batch
# share; CTest runs it (unity_groups) over the build.
#
# Every source of the engine and of the game's libraries (one a folder) is in a
# group of its own library but src/state/state_fields.cpp, which is compiled
# alone with options of its own (CMakeLists.txt). src/frame/main.cpp is the
# program's own file, outside the game's libraries, and compiled alone.

frostrike_unity_groups(engine
  GROUP:engine1 src/engine/actor.cpp src/engine/bmp_file.cpp src/engine/camera.cpp
    src/engine/context.cpp src/engine/engine_device.cpp src/engine/globals.cpp
    src/engine/headless_backend.cpp src/engine/input_device.cpp
  GROUP:engine2 src/engine/lighting.cpp src/engine/loaders/gltf_model.cpp
    src/engine/loaders/hmi_heightmap.cpp src/engine/math3d.cpp src/engine/mesh.cpp
    src/engine/model.cpp src/engine/model_loaders.cpp src/engine/music_player.cpp
  GROUP:engine3 src/engine/names.cpp src/engine/object_checks.cpp src/engine/openal/mp3_stream.cpp
    src/engine/openal/openal_output.cpp src/engine/wave_file.cpp src/engine/paths.cpp
    src/engine/picture_file.cpp src/engine/scene.cpp
  GROUP:engine4 src/engine/screen2d.cpp src/engine/segment_tests.cpp src/engine/signals.cpp
    src/engine/sound_engine.cpp src/engine/sound_objects.cpp
    src/engine/textures.cpp src/engine/world.cpp src/engine/pad_input.cpp
  GROUP:engine5 src/engine/bounds.cpp src/engine/file_bytes.cpp src/engine/terrain.cpp
    src/engine/clock.cpp src/engine/input_state.cpp src/engine/frame_record.cpp
    src/engine/sound_record.cpp src/engine/log.cpp
    src/engine/png_file.cpp src/engine/mp3_decoder.cpp src/engine/read_ahead.cpp
  GROUP:sdlgl1 src/engine/sdl_gl/device_input.cpp src/engine/sdl_gl/font_cache.cpp
    src/engine/sdl_gl/cut_outline.cpp src/engine/sdl_gl/gl_program.cpp src/engine/sdl_gl/glyph_atlas.cpp
    src/engine/sdl_gl/model_buffers.cpp src/engine/sdl_gl/overlay_renderer.cpp
    src/engine/sdl_gl/picture_target.cpp src/engine/sdl_gl/scene_shader.cpp
    src/engine/sdl_gl/stream_buffer.cpp
  GROUP:sdlgl2 src/engine/sdl_gl/font_lookup.cpp src/engine/sdl_gl/scene_view.cpp
    src/engine/sdl_gl/sdl_gl_backend.cpp src/engine/sdl_gl/sdl_keys.cpp
    src/engine/sdl_gl/terrain_chunks.cpp src/engine/sdl_gl/terrain_renderer.cpp
    src/engine/sdl_gl/texture_cache.cpp src/engine/sdl_gl/world_renderer.cpp
    src/engine/sdl_gl/x11_connection.cpp src/engine/sdl_gl/game_pads.cpp)

frostrike_unity_groups(game_state
  GROUP:state1 src/state/file_listing.cpp src/state/game_state.cpp src/state/json_text.cpp
    src/state/numbers.cpp src/state/quoted_text.cpp
  GROUP:state2 src/state/time_factor.cpp src/state/user_files.cpp src/state/replace_file.cpp
    src/state/program_options.cpp src/state/replay_file.cpp)
frostrike_unity_groups(game_audio
  GROUP:audio src/audio/music.cpp src/audio/low_health_cue.cpp src/audio/song_name.cpp)
frostrike_unity_groups(game_world
  GROUP:world1 src/world/asset_catalogue.cpp src/world/asset_loader.cpp src/world/model_templates.cpp
    src/world/weapon_rules.cpp src/world/seed_course_files.cpp
  GROUP:world2 src/world/decimal_text.cpp src/world/effect_objects.cpp src/world/level_loader.cpp
    src/world/level_look.cpp src/world/level_reader.cpp src/world/lights.cpp
    src/world/loading_screens.cpp src/world/run_reset.cpp src/world/finish_gate.cpp
    src/world/impact_marks.cpp
  GROUP:world3 src/world/level_sections.cpp src/world/sound_setup.cpp
    src/world/course_info.cpp src/world/level_overview.cpp src/world/level_paths.cpp
    src/world/harm.cpp)
frostrike_unity_groups(game_enemies
  GROUP:enemies src/enemies/enemy_behaviour.cpp src/enemies/enemy_death.cpp
    src/enemies/enemy_fire.cpp src/enemies/enemy_roster.cpp src/enemies/model_sets.cpp
    src/enemies/difficulty.cpp)
frostrike_unity_groups(game_rider
  GROUP:rider1 src/rider/board_physics.cpp src/rider/chase_camera.cpp src/rider/controls.cpp
    src/rider/death_view.cpp src/rider/pad_controls.cpp
  GROUP:rider2 src/rider/ice_platforms.cpp src/rider/landing_judgement.cpp
    src/rider/object_collisions.cpp src/rider/course_return_request.cpp
  GROUP:rider3 src/rider/rider_aim.cpp
    src/rider/rider_animation.cpp src/rider/rider_death.cpp src/rider/rider_rotation.cpp
    src/rider/rider_state.cpp src/rider/riding_sounds.cpp
  GROUP:rider4 src/rider/shot_at_enemies.cpp src/rider/tricks.cpp
    src/rider/weapon_switch.cpp src/rider/shot_at_world.cpp
    src/rider/weapons.cpp)
frostrike_unity_groups(game_effects
  GROUP:effects1 src/effects/blood_pools.cpp src/effects/board_spray.cpp src/effects/effects.cpp
    src/effects/floodlights.cpp src/effects/muzzle_flash_lights.cpp
  GROUP:effects2 src/effects/plume.cpp src/effects/snow_machine_blower.cpp)
frostrike_unity_groups(game_view
  GROUP:view1 src/view/world_drawing.cpp src/view/photo_mode.cpp
  GROUP:view2 src/view/menu_backdrop.cpp src/view/photo_scene.cpp src/view/screenshot.cpp)
frostrike_unity_groups(game_race
  GROUP:race1 src/race/finish_line.cpp src/race/records.cpp src/race/results.cpp src/race/ghost.cpp
  GROUP:race2 src/race/replay_store.cpp src/race/run_replay.cpp)
frostrike_unity_groups(game_screens
  GROUP:screens1 src/screens/control_options.cpp src/screens/hud.cpp
    src/screens/hud_announcements.cpp src/screens/hud_debug_overlay.cpp src/screens/key_names.cpp
    src/screens/level_select.cpp src/screens/list_keys.cpp src/screens/main_menu_screen.cpp
  GROUP:screens2 src/screens/graphics_options.cpp src/screens/menu.cpp src/screens/menu_drawing.cpp
    src/screens/menu_keys.cpp src/screens/menu_text.cpp src/screens/music_browser.cpp
    src/screens/option_screens.cpp src/screens/pause_menu.cpp
  GROUP:screens3 src/screens/preferences_file.cpp src/screens/screen_numbers.cpp
    src/screens/sound_options.cpp src/screens/game_settings_screen.cpp src/screens/death_message.cpp
  GROUP:screens4 src/screens/damage_flash.cpp src/screens/run_notices.cpp src/screens/run_start_hints.cpp
    src/screens/course_records_panel.cpp src/screens/replay_mark.cpp
  GROUP:screens5 src/screens/key_labels.cpp src/screens/menu_hints.cpp src/screens/results_screen.cpp
    src/screens/how_to_play.cpp src/screens/menu_mouse.cpp src/screens/level_list.cpp
  GROUP:screens6 src/screens/key_bindings.cpp src/screens/course_return_offer.cpp src/screens/song_notice.cpp
    src/screens/window_settings.cpp src/screens/game_settings.cpp src/screens/new_course.cpp
    src/screens/replays_list.cpp
  GROUP:screens7 src/screens/course_info_panel.cpp)
frostrike_unity_groups(game_frame
  GROUP:frame1 src/frame/game_loop.cpp src/frame/main_menu.cpp src/frame/quit.cpp
    src/frame/joined_steps.cpp
  GROUP:frame2 src/frame/script.cpp src/frame/startup.cpp src/frame/return_to_course.cpp)
