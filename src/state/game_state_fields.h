// The fields of the game-state record, in one list that both the record
// (game_state.h) and the script's field table (state_fields.cpp) are built
// from, so no field can be missing from either.
//
// Include only with GS_FIELD(Type, name), GS_ARRAY(Type, lower, upper, name)
// and GS_COLUMN(table, Type, name, member) defined. Types are the record's own
// names (GameState::Integer = int16_t, Long = int32_t, Single = float,
// Boolean = bool, String = std::string) or engine object kinds. Arrays have
// both bounds included.
//
// The fields come in parts, one a concern: GS_PART(Part) ... GS_PART_END(Part)
// around them; the record is every part (game_state.h). GS_PART and
// GS_PART_END need not be defined where only the fields matter.
//
// A level table is an array of one record type: GS_TABLE(Record, lower,
// upper, table) opens it, a GS_COLUMN a member, GS_TABLE_END closes it, so
// that `g.pathNodes(i).x` is the record's and the script still names the
// member of one record `pathNodeX(i)`. A column shares its table's bounds;
// a value whose bounds differ from the table's (the template object at index
// 0, say) stays an array of its own. GS_TABLE and GS_TABLE_END need not be
// defined where only the fields matter.
//
// Deliberately no include guard: this file is included once per use.

#ifndef GS_TABLE
#define GS_TABLE(Record, lower, upper, table)
#define GS_TABLE_END(Record, lower, upper, table)
#define GS_FIELDS_OWN_TABLE_MACROS
#endif
#ifndef GS_PART
#define GS_PART(Part)
#define GS_PART_END(Part)
#define GS_FIELDS_OWN_PART_MACROS
#endif

// ---- The program, the engine's objects and the frame ------------------------
GS_PART(Program)
GS_FIELD(String, dataPath)
GS_FIELD(Engine, engine)
GS_FIELD(Terrain, terrain)
GS_FIELD(Scene, scene)
GS_FIELD(TextureFactory, textureFactory)
GS_FIELD(MaterialFactory, materialFactory)
GS_FIELD(LightEngine, lightEngine)
GS_FIELD(Screen2D, screen2D)
GS_FIELD(Text2D, text2D)
GS_FIELD(InputDevice, inputDevice)
GS_FIELD(Camera, camera)
GS_FIELD(Atmosphere, atmosphere)
GS_FIELD(String, levelFile)
GS_FIELD(String, loadingMessage)
GS_FIELD(Boolean, inMenu)
GS_FIELD(Integer, screenshotCounter)
GS_FIELD(Long, screenCenterX)
GS_FIELD(Long, screenCenterY)
GS_FIELD(Single, TimeElapsed)
GS_FIELD(Boolean, gamePaused)
GS_PART_END(Program)

// ---- Settings: the preferences, the controls' keys and buttons, the game's own settings (settings.txt, screens/game_settings.h)
GS_PART(Settings)
GS_FIELD(Single, drawDistance)
GS_FIELD(Boolean, fallingSnow)
GS_FIELD(Single, effectsVolume)
GS_FIELD(Boolean, bloodEffects)
GS_FIELD(Integer, effectsPercent)
GS_FIELD(Integer, musicPercent)
GS_FIELD(Integer, musicVolume)
GS_FIELD(Boolean, showFrameRate)
GS_FIELD(Single, mouseSensitivity)
GS_FIELD(Integer, mouseInvert)
GS_FIELD(Integer, keyJump)
GS_FIELD(Integer, keySpeed)
GS_FIELD(Integer, keyLeft)
GS_FIELD(Integer, keyRight)
GS_FIELD(Integer, keyScreenshot)
GS_FIELD(Integer, keySong)
GS_FIELD(Integer, keyCrail)
GS_FIELD(Integer, keyIndy)
GS_FIELD(Integer, keyMethod)
GS_FIELD(Integer, keyIguana)
GS_FIELD(Integer, keyNuclear)
GS_FIELD(Integer, keyTail)
// The window (frame/window_settings.h): full screen or not (0 off, 1 on),
// its size as a window, the wide picture.
GS_FIELD(Integer, fullScreen)
GS_FIELD(Integer, windowWidth)
GS_FIELD(Integer, windowHeight)
GS_FIELD(Integer, widePicture)
// A PNG copy of every screenshot (0 off, 1 on).
GS_FIELD(Integer, pngScreenshots)
// The pad buttons of the riding controls, each an index into the pad's
// choices (rider/pad_controls.h).
GS_FIELD(Integer, padJump)
GS_FIELD(Integer, padSpeed)
GS_FIELD(Integer, padCrail)
GS_FIELD(Integer, padIndy)
GS_FIELD(Integer, padMethod)
GS_FIELD(Integer, padIguana)
GS_FIELD(Integer, padNuclear)
GS_FIELD(Integer, padTail)
GS_FIELD(Integer, padScreenshot)
GS_FIELD(Integer, padSong)
GS_FIELD(Integer, padFire)
GS_FIELD(Integer, padWeapon)
// 1 once the how-to-play overlay has shown itself at a first start.
GS_FIELD(Integer, howToPlayShown)
// 0 easy, 1 normal, 2 hard: how hard the guards hit and how often they fire
// (enemies/difficulty.h).
GS_FIELD(Integer, difficulty)
// 1: a run of a course with a best run shows that run's rider seen through
// (race/ghost.h); a scripted session starts with 0.
GS_FIELD(Integer, ghost)
GS_PART_END(Settings)

// ---- Controls: the mouse and what is held this frame ------------------------
GS_PART(Controls)
GS_FIELD(Long, mouseDX)
GS_FIELD(Long, mouseDY)
GS_FIELD(Boolean, fireHeld)
GS_FIELD(Boolean, switchHeld)
GS_FIELD(Long, mouseWheel)
GS_FIELD(Long, prevMouseWheel)
GS_FIELD(Boolean, jumpHeld)
GS_FIELD(Boolean, speedHeld)
GS_FIELD(Boolean, leftHeld)
GS_FIELD(Boolean, rightHeld)
GS_FIELD(Boolean, screenshotRequested)
GS_FIELD(Boolean, nextSongHeld)
GS_FIELD(Boolean, crailHeld)
GS_FIELD(Boolean, indyHeld)
GS_FIELD(Boolean, methodHeld)
GS_FIELD(Boolean, iguanaHeld)
GS_FIELD(Boolean, nuclearHeld)
GS_FIELD(Boolean, tailHeld)
GS_FIELD(Boolean, jumpReleasedInAir)
GS_FIELD(Boolean, speedReleasedInAir)
GS_PART_END(Controls)

// ---- Menus: the screen shown, its items and cursor, the lists, the pointer, the values a screen puts back on Back
GS_PART(Menus)
GS_FIELD(Single, menuKeyTime)
GS_FIELD(Integer, menuChoice)
GS_FIELD(String, menuScreen)
GS_FIELD(String, prevMenuScreen)
GS_FIELD(Single, menuSlide)
GS_FIELD(Integer, menuItemCount)
GS_ARRAY(Integer, 1, 20, menuItemX)
GS_ARRAY(Integer, 1, 20, menuItemY)
GS_FIELD(Single, menuCursorX)
GS_FIELD(Single, menuCursorY)
GS_ARRAY(Boolean, 1, 20, menuItemConfirms)
GS_FIELD(String, savedMusicFolder)
GS_FIELD(Integer, listSelection)
GS_FIELD(Integer, listTop)
GS_FIELD(Boolean, listActive)
GS_FIELD(Single, listRepeatBoost)
GS_FIELD(Single, savedMouseSensitivity)
GS_FIELD(Integer, savedMouseInvert)
GS_FIELD(Single, savedLookPitch)
GS_FIELD(Integer, savedDrawDistance)
GS_FIELD(Boolean, savedBloodEffects)
GS_FIELD(Boolean, savedFallingSnow)
GS_FIELD(Boolean, savedShowFrameRate)
GS_FIELD(String, keyNameText)
GS_FIELD(Integer, keyNameCode)
GS_FIELD(Long, capturedKey)
// The twelve key codes in the order keyJump ... keyTail, copied when the
// control screen opens.
GS_ARRAY(Integer, 1, 12, savedKeys)
// The pointer in the menus (screens/menu_mouse.h): where it was last seen,
// whether the left button is down, whether a press that began on an item
// counts as Enter held, the arrow key a press on a value's arrow stands for
// (0: none), and the wheel position the lists have scrolled to.
GS_FIELD(Single, menuPointerX)
GS_FIELD(Single, menuPointerY)
GS_FIELD(Boolean, menuButtonDown)
GS_FIELD(Boolean, menuClickHeld)
GS_FIELD(Integer, menuArrowHeld)
GS_FIELD(Long, menuWheelSeen)
GS_FIELD(Long, menuPressesSeen)
// A note the menus' hint line carries for a while in its place (such as the
// keys Control Options was accepted with that do two jobs), and when it came.
GS_FIELD(String, menuNoticeText)
GS_FIELD(Single, menuNoticeTime)
// The values the settings screen puts back on Back, by table row.
GS_ARRAY(Integer, 0, 39, savedGameSettings)
GS_PART_END(Menus)

// ---- The rider: the model, place and motion, health and harm, the way back onto the course
GS_PART(Rider)
GS_FIELD(ModelActor, riderModel)
GS_FIELD(Boolean, killedByShot)
GS_FIELD(Single, health)
GS_FIELD(Single, returnStartTime)
GS_FIELD(Single, deathTime)
GS_FIELD(String, currentAnim)
GS_FIELD(Integer, animFrame)
GS_FIELD(Single, riderX)
GS_FIELD(Single, riderY)
GS_FIELD(Single, riderZ)
GS_FIELD(Single, ang)
GS_FIELD(Boolean, onIce)
GS_FIELD(Single, speed)
GS_FIELD(Boolean, airborne)
GS_FIELD(Single, Slope)
GS_FIELD(Single, groundHeight)
GS_FIELD(Single, turnRate)
GS_FIELD(Single, flipRate)
GS_FIELD(Single, turnchar)
GS_FIELD(Single, flipAngle)
GS_FIELD(Single, vertSpeed)
GS_FIELD(Boolean, wipedOut)
GS_FIELD(Single, slopeBackX)
GS_FIELD(Single, slopeBackZ)
GS_FIELD(Single, slopeFrontX)
GS_FIELD(Single, slopeFrontZ)
GS_FIELD(Single, nearestNodeDistance)
// The last loss of health: what did it (a HarmCause of world/harm.h), how
// much, when, and the ground point it came from (a shot: the guard; a
// directed harm only); deathCause is the harm that left no health.
GS_FIELD(Integer, harmCause)
GS_FIELD(Single, harmAmount)
GS_FIELD(Single, harmTime)
GS_FIELD(Boolean, harmDirected)
GS_FIELD(Single, harmFromX)
GS_FIELD(Single, harmFromZ)
GS_FIELD(Integer, deathCause)
// The way back from being stuck (rider/course_return_request.h): the key's
// state last frame; when an object was last struck and the speed control
// last held; where and since when the rider has stood; the offer on screen.
GS_FIELD(Boolean, courseReturnKeyHeld)
GS_FIELD(Single, objectStruckTime)
GS_FIELD(Single, forwardHeldTime)
GS_FIELD(Single, stuckSince)
GS_FIELD(Single, stuckAnchorX)
GS_FIELD(Single, stuckAnchorZ)
GS_FIELD(Boolean, courseReturnOffered)
GS_PART_END(Rider)

// ---- Tricks and kills: the scores and what earned them ----------------------
GS_PART(Tricks)
GS_FIELD(Integer, trickScore)
GS_FIELD(Integer, killScore)
GS_FIELD(Boolean, grabbing)
GS_FIELD(Single, landingTime)
GS_FIELD(Boolean, trickScored)
GS_FIELD(String, trickName1)
GS_FIELD(String, trickName2)
GS_FIELD(Single, flipTotal)
GS_FIELD(Single, spinTotal)
GS_FIELD(Single, grabBonus)
GS_FIELD(Single, lastKillTime)
GS_FIELD(Boolean, killScored)
GS_PART_END(Tricks)

// ---- The view: the camera, its pick of the terrain, photo mode --------------
GS_PART(View)
GS_FIELD(CollisionResult, terrainPick)
GS_FIELD(Single, photoCamX)
GS_FIELD(Single, photoCamY)
GS_FIELD(Single, photoCamZ)
GS_FIELD(Single, photoYaw)
GS_FIELD(Single, photoPitch)
GS_FIELD(Single, viewFarX)
GS_FIELD(Single, viewFarZ)
GS_FIELD(Single, viewNearX)
GS_FIELD(Single, viewNearZ)
GS_FIELD(Single, cameraDistance)
GS_FIELD(Single, zoomSpeed)
GS_FIELD(Single, cameraY)
GS_FIELD(Single, cameraX)
GS_FIELD(Single, cameraZ)
GS_FIELD(Single, lookYaw)
GS_FIELD(Single, lookPitch)
GS_FIELD(Single, orbitAngle)
GS_PART_END(View)

// ---- Weapons and shots ------------------------------------------------------
GS_PART(Weapons)
GS_FIELD(Boolean, enemyHitThisShot)
GS_FIELD(Integer, playerFlashIndex)
GS_FIELD(Single, playerShotTime)
GS_FIELD(Single, lastShotTime)
GS_FIELD(Boolean, triggerArmed)
GS_FIELD(Single, gunFlashX)
GS_FIELD(Single, gunFlashY)
GS_FIELD(Single, gunFlashZ)
GS_FIELD(Integer, currentWeapon)
GS_FIELD(Single, lastSwitchTime)
GS_ARRAY(Single, 0, 1, weaponFireInterval)
GS_FIELD(Boolean, reloading)
GS_FIELD(Boolean, weaponSwitching)
GS_FIELD(Boolean, weaponRaising)
GS_FIELD(Single, armAngle)
GS_ARRAY(Integer, 0, 1, weaponClipSize)
GS_ARRAY(Integer, 0, 1, weaponMaxReserve)
GS_ARRAY(Integer, 0, 1, weaponClip)
GS_ARRAY(Integer, 0, 1, weaponReserve)
GS_ARRAY(Integer, 0, 1, weaponDamage)
GS_PART_END(Weapons)

// ---- Enemies: the two shown sets, their health, aim and fire ----------------
GS_PART(Enemies)
GS_ARRAY(Actor, 1, 2, enemyActor)
GS_ARRAY(Actor, 1, 4, enemyGun)
GS_ARRAY(Actor, 1, 2, enemyRightLeg)
GS_ARRAY(Actor, 1, 2, enemyLeftLeg)
GS_ARRAY(Actor, 1, 2, enemyRightArm)
GS_ARRAY(Actor, 1, 2, enemyLeftArm)
GS_ARRAY(Actor, 1, 2, enemyHead)
GS_ARRAY(Integer, 1, 2, setEnemy)
GS_ARRAY(String, 1, 2, enemyAnim)
GS_ARRAY(Integer, 0, 50, enemyHealth)
GS_ARRAY(Boolean, 1, 2, setCorpse)
GS_FIELD(Integer, enemyFlashIndex)
GS_FIELD(Single, enemyShotTime)
GS_FIELD(Single, missX)
GS_FIELD(Single, missZ)
GS_ARRAY(Integer, 1, 2, enemyBurst)
GS_ARRAY(Integer, 0, 5, aimedEnemy)
GS_FIELD(Single, enemyYaw)
GS_FIELD(Single, bestAimDistance)
GS_PART_END(Enemies)

// ---- The level loaded now: its objects' tables, its look, its course and finish gate
GS_PART(Level)
GS_ARRAY(Mesh, 0, 800, treeMesh)
GS_FIELD(Mesh, iceMesh)
GS_FIELD(Mesh, fenceMesh)
GS_ARRAY(Mesh, 1, 50, dangerSignMesh)
GS_ARRAY(Actor, 0, 50, bannerActor)
GS_FIELD(Integer, treeCount)
GS_FIELD(Integer, iceCount)
GS_FIELD(String, levelMapName)
GS_FIELD(Integer, fenceCount)
GS_FIELD(Integer, floodlightCount)
GS_FIELD(Integer, snowMachineCount)
GS_FIELD(Integer, skyType)
GS_FIELD(Single, lightLevel)
GS_FIELD(Boolean, levelHasSnowfall)
// The level's "< COURSE >" section: its name, grade (1 to 5) and the seed it
// was designed from; empty and 0 for a level without one.
GS_FIELD(String, courseName)
GS_FIELD(String, courseSeed)
GS_FIELD(Integer, courseGrade)
// A placed enemy: where it stands now (the level's place at first), its
// weapon, and how far it is from the aim point this frame. Its health is
// enemyHealth(e), an array of its own: the script reaches it at 0 to 50.
GS_TABLE(Enemy, 1, 50, enemies)
GS_COLUMN(enemies, Single, enemyStartX, startX)
GS_COLUMN(enemies, Single, enemyStartY, startY)
GS_COLUMN(enemies, Single, enemyStartZ, startZ)
GS_COLUMN(enemies, Integer, enemyWeapon, weapon)
GS_COLUMN(enemies, Single, enemyAimDistance, aimDistance)
GS_TABLE_END(Enemy, 1, 50, enemies)
GS_FIELD(Integer, enemyCount)
// A tree: where it stands and its kind. Its mesh is treeMesh(k), an array of
// its own: element 0 is the template every tree is copied from, no tree.
GS_TABLE(Tree, 1, 800, trees)
GS_COLUMN(trees, Single, treeX, x)
GS_COLUMN(trees, Single, treeZ, z)
GS_COLUMN(trees, Single, treeY, y)
GS_COLUMN(trees, Integer, treeKind, kind)
GS_TABLE_END(Tree, 1, 800, trees)
// An ice platform: the height of its top and its extent on the ground.
GS_TABLE(IcePlatform, 1, 100, icePlatforms)
GS_COLUMN(icePlatforms, Single, iceTop, top)
GS_COLUMN(icePlatforms, Single, iceMinX, minX)
GS_COLUMN(icePlatforms, Single, iceMaxX, maxX)
GS_COLUMN(icePlatforms, Single, iceMinZ, minZ)
GS_COLUMN(icePlatforms, Single, iceMaxZ, maxZ)
GS_TABLE_END(IcePlatform, 1, 100, icePlatforms)
// A fence: its two ends, how often its picture repeats along it, its kind
// (0 low, 1 high).
GS_TABLE(Fence, 1, 500, fences)
GS_COLUMN(fences, Single, fenceY1, y1)
GS_COLUMN(fences, Single, fenceY2, y2)
GS_COLUMN(fences, Single, fenceX1, x1)
GS_COLUMN(fences, Single, fenceX2, x2)
GS_COLUMN(fences, Single, fenceZ1, z1)
GS_COLUMN(fences, Single, fenceZ2, z2)
GS_COLUMN(fences, Single, fenceRepeat, repeat)
GS_COLUMN(fences, Integer, fenceKind, kind)
GS_TABLE_END(Fence, 1, 500, fences)
// A snow machine: where it stands and faces, its mesh (element 0 holds the
// template) and the shots it has taken. Its distance from the view is
// snowMachineDistance(k), an array of its own: the script reaches it at 1
// to 50.
GS_TABLE(SnowMachine, 0, 50, snowMachines)
GS_COLUMN(snowMachines, Single, snowMachineX, x)
GS_COLUMN(snowMachines, Single, snowMachineY, y)
GS_COLUMN(snowMachines, Single, snowMachineZ, z)
GS_COLUMN(snowMachines, Single, snowMachineAngle, angle)
GS_COLUMN(snowMachines, Mesh, snowMachineMesh, mesh)
GS_COLUMN(snowMachines, Integer, snowMachineDamage, damage)
GS_TABLE_END(SnowMachine, 0, 50, snowMachines)
// Where a danger sign stands. Its mesh is dangerSignMesh(k), an array of its
// own, since the script reaches it at 1 to 50 and the signs at 1 to 30.
GS_TABLE(DangerSign, 1, 30, dangerSigns)
GS_COLUMN(dangerSigns, Single, dangerSignX, x)
GS_COLUMN(dangerSigns, Single, dangerSignY, y)
GS_COLUMN(dangerSigns, Single, dangerSignZ, z)
GS_TABLE_END(DangerSign, 1, 30, dangerSigns)
GS_FIELD(Integer, dangerSignCount)
// A floodlight: where it stands and faces, its pole and lamp (element 0 holds
// the templates), whether one of the four lights is on it now and whether it
// has been shot out.
GS_TABLE(Floodlight, 0, 100, floodlights)
GS_COLUMN(floodlights, Single, floodlightX, x)
GS_COLUMN(floodlights, Single, floodlightY, y)
GS_COLUMN(floodlights, Single, floodlightZ, z)
GS_COLUMN(floodlights, Single, floodlightAngle, angle)
GS_COLUMN(floodlights, Mesh, floodlightPoleMesh, poleMesh)
GS_COLUMN(floodlights, Mesh, floodlightLampMesh, lampMesh)
GS_COLUMN(floodlights, Boolean, floodlightTaken, taken)
GS_COLUMN(floodlights, Boolean, floodlightOut, out)
GS_TABLE_END(Floodlight, 0, 100, floodlights)
// A banner: where it hangs and faces, its picture, and the ground points of
// its two ends. Its actor is bannerActor(k), an array of its own: element 0
// is the template.
GS_TABLE(Banner, 1, 50, banners)
GS_COLUMN(banners, Single, bannerX, x)
GS_COLUMN(banners, Single, bannerY, y)
GS_COLUMN(banners, Single, bannerZ, z)
GS_COLUMN(banners, Single, bannerAngle, angle)
GS_COLUMN(banners, Integer, bannerPicture, picture)
GS_COLUMN(banners, Single, bannerEndAX, endAX)
GS_COLUMN(banners, Single, bannerEndAZ, endAZ)
GS_COLUMN(banners, Single, bannerEndBX, endBX)
GS_COLUMN(banners, Single, bannerEndBZ, endBZ)
GS_TABLE_END(Banner, 1, 50, banners)
GS_FIELD(Integer, bannerCount)
// The course's line, node by node: where it runs and its heading there.
GS_TABLE(PathNode, 1, 500, pathNodes)
GS_COLUMN(pathNodes, Single, pathNodeX, x)
GS_COLUMN(pathNodes, Single, pathNodeZ, z)
GS_COLUMN(pathNodes, Single, pathNodeHeading, heading)
GS_TABLE_END(PathNode, 1, 500, pathNodes)
GS_FIELD(Integer, pathNodeCount)
GS_FIELD(Single, startX)
GS_FIELD(Single, startZ)
GS_FIELD(Single, startY)
GS_FIELD(Single, startHeading)
// A level's "< FINISH >" section: at most one gate, its centre on the snow,
// the direction a rider passes through it (radians, as startHeading) and the
// distance between its posts.
GS_FIELD(Integer, finishCount)
GS_FIELD(Single, finishX)
GS_FIELD(Single, finishY)
GS_FIELD(Single, finishZ)
GS_FIELD(Single, finishHeading)
GS_FIELD(Single, finishWidth)
// Element 0 is the post template, 1 and 2 the gate's posts.
GS_ARRAY(Mesh, 0, 2, finishPostMesh)
GS_FIELD(Mesh, finishBannerMesh)
GS_PART_END(Level)

// ---- Effects: the pools of plume, spray, puffs, snow domes, blood and bullet holes, the explosion, the lights
GS_PART(Effects)
GS_ARRAY(Mesh, 0, 9, plumeMesh)
GS_ARRAY(Mesh, 0, 19, sprayMesh)
GS_ARRAY(Mesh, 0, 9, puffMesh)
GS_ARRAY(Mesh, 0, 3, gunFlashMesh)
GS_ARRAY(Mesh, 0, 10, bloodPoolMesh)
GS_ARRAY(Mesh, 0, 20, bulletHoleMesh)
GS_ARRAY(Mesh, 0, 4, snowDomeMesh)
GS_FIELD(Mesh, explosionMesh)
GS_ARRAY(Single, 0, 9, plumeX)
GS_ARRAY(Single, 0, 9, plumeY)
GS_ARRAY(Single, 0, 9, plumeZ)
GS_ARRAY(Single, 0, 9, plumeAlpha)
GS_ARRAY(Single, 0, 9, plumeSize)
GS_FIELD(Integer, plumeLifetime)
GS_FIELD(Integer, plumeNewest)
GS_ARRAY(Single, 0, 9, plumeAge)
GS_FIELD(Single, plumeSourceX)
GS_FIELD(Single, plumeSourceY)
GS_FIELD(Single, plumeSourceZ)
GS_FIELD(Single, plumeDriftX)
GS_FIELD(Single, plumeDriftZ)
GS_ARRAY(String, 0, 9, plumeKind)
GS_FIELD(Boolean, plumeViewDownwind)
GS_ARRAY(Single, 0, 19, sprayX)
GS_ARRAY(Single, 0, 19, sprayY)
GS_ARRAY(Single, 0, 19, sprayZ)
GS_ARRAY(Single, 0, 19, sprayAlpha)
GS_ARRAY(Single, 0, 19, spraySize)
GS_FIELD(Single, sprayLifetime)
GS_FIELD(Integer, sprayNewest)
GS_ARRAY(Single, 0, 19, sprayAge)
GS_ARRAY(Single, 0, 19, sprayVelX)
GS_ARRAY(Single, 0, 19, sprayVelZ)
GS_ARRAY(Boolean, 0, 19, sprayVisible)
GS_ARRAY(Single, 0, 9, puffOpacity)
GS_ARRAY(Single, 0, 9, puffSize)
GS_ARRAY(Single, 0, 9, puffGrowth)
GS_ARRAY(Boolean, 0, 9, puffIsBlood)
GS_FIELD(Vector, sprayOrigin)
GS_ARRAY(Single, 0, 4, snowDomeX)
GS_ARRAY(Single, 0, 4, snowDomeY)
GS_ARRAY(Single, 0, 4, snowDomeZ)
GS_ARRAY(Single, 0, 4, snowDomeScale)
GS_FIELD(Integer, snowDomeNewest)
GS_FIELD(Integer, explosionFrame)
GS_FIELD(Single, explosionFrameTime)
GS_FIELD(Integer, bloodPoolIndex)
GS_ARRAY(Single, 0, 10, bloodPoolGrowth)
GS_FIELD(Integer, bulletHoleIndex)
GS_FIELD(LightDescription, sunLight)
GS_FIELD(LightDescription, floodlightLight)
GS_FIELD(LightDescription, effectLight)
GS_ARRAY(Single, 1, 100, floodlightDistance)
GS_ARRAY(Single, 1, 50, snowMachineDistance)
GS_FIELD(Integer, nearestSnowMachine)
GS_PART_END(Effects)

// ---- Audio: the sounds, the music and its list ------------------------------
GS_PART(Audio)
GS_FIELD(SoundEngine, soundEngine)
GS_FIELD(SoundListener, soundListener)
GS_FIELD(Sound3D, sndBlower)
GS_ARRAY(Sound2D, 0, 1, sndBoard)
GS_FIELD(Sound2D, sndImpact)
GS_FIELD(Sound2D, sndWind)
GS_FIELD(Sound2D, sndJump)
GS_FIELD(Sound2D, sndPistol)
GS_FIELD(Sound2D, sndUzi)
GS_FIELD(Sound2D, sndCockGun)
GS_FIELD(Sound3D, sndExplode)
GS_FIELD(Sound3D, sndMetalClank)
GS_FIELD(Sound3D, sndLightOut)
GS_FIELD(Sound3D, sndHitHard)
GS_FIELD(Sound3D, sndEnemyPistol)
GS_FIELD(Sound3D, sndEnemyPistolLow)
GS_FIELD(Sound2D, sndAddPoint)
GS_FIELD(MusicPlayer, music)
GS_FIELD(Sound2D, sndMenuSelect)
GS_FIELD(Sound2D, sndMenuMove)
GS_FIELD(Single, boardAirFade)
GS_FIELD(Integer, boardSurface)
GS_FIELD(Single, musicChangeTime)
// The music list's entry in the player, and how many loads in a row found
// no playable track (a broken file is skipped for the next entry).
GS_FIELD(Integer, musicTrack)
GS_FIELD(Integer, musicFailedLoads)
// The heartbeat heard while little health is left (audio/low_health_cue.h).
GS_FIELD(Sound2D, sndLowHealth)
GS_PART_END(Audio)

// ---- The HUD: the run clock, the shown scores and health, the announcements and notices
GS_PART(Hud)
GS_FIELD(Single, hudSlide)
GS_FIELD(String, lastTrickName1)
GS_FIELD(String, lastTrickName2)
GS_FIELD(Integer, trickTextWidth)
GS_FIELD(Single, trickTextX)
GS_FIELD(Integer, grab1WordOffset)
GS_FIELD(Integer, toWordOffset)
GS_FIELD(Integer, grab2WordOffset)
GS_FIELD(Integer, flipWordOffset)
GS_FIELD(String, killName)
GS_FIELD(Boolean, killAnnounce)
GS_FIELD(Single, killTextX)
GS_FIELD(Single, killAnnounceTime)
GS_FIELD(Single, killTextWidth)
GS_FIELD(Single, comboAlpha)
GS_FIELD(Boolean, comboBrightening)
GS_FIELD(Single, comboExtraTime)
GS_FIELD(Boolean, debugOverlay)
GS_FIELD(Single, clockSeconds)
GS_FIELD(Single, clockMinutes)
GS_FIELD(Single, clockLastTime)
GS_FIELD(Single, healthShown)
GS_FIELD(Integer, trickScoreShown)
GS_FIELD(Integer, killScoreShown)
GS_FIELD(String, hudText)
// The song that started last, as the notice over the run names it, and when
// it started (audio/song_name.h).
GS_FIELD(String, songNoticeText)
GS_FIELD(Single, songNoticeTime)
GS_PART_END(Hud)

// ---- The race: the run's finish, its results, the ghost ---------------------
GS_PART(Race)
// The run has crossed the line: the clock stands at finishTime (seconds),
// the rider's hands are off the controls, and the results follow.
GS_FIELD(Boolean, raceFinished)
GS_FIELD(Single, finishTime)
GS_FIELD(Single, finishTimeOfDay)
GS_FIELD(Single, finishHealth)
// Counts the runs: each ResetRun begins a new one (its replay is recorded
// from the next frame on).
GS_FIELD(Long, runSerial)
// Where the rider stood when the frame's motion began.
GS_FIELD(Single, raceLastX)
GS_FIELD(Single, raceLastZ)
// The results of the finished run, as its results screen shows them:
// points as the HUD shows them (ten times the stored), the bonuses and the
// total (race/results.h), which records the run beat.
GS_FIELD(Boolean, resultsShown)
GS_FIELD(Long, resultTricks)
GS_FIELD(Long, resultKills)
GS_FIELD(Integer, resultHealthPercent)
GS_FIELD(Integer, resultEnemiesLeft)
GS_FIELD(Long, resultTimeBonus)
GS_FIELD(Long, resultHealthBonus)
GS_FIELD(Long, resultTotal)
GS_FIELD(Boolean, newRecordTime)
GS_FIELD(Boolean, newRecordTotal)
GS_FIELD(Boolean, newRecordTricks)
GS_FIELD(Boolean, newRecordKills)
// The rider's model once more, for the ghost; made the first time one rides.
GS_FIELD(ModelActor, ghostModel)
GS_PART_END(Race)

#ifdef GS_FIELDS_OWN_TABLE_MACROS
#undef GS_TABLE
#undef GS_TABLE_END
#undef GS_FIELDS_OWN_TABLE_MACROS
#endif
#ifdef GS_FIELDS_OWN_PART_MACROS
#undef GS_PART
#undef GS_PART_END
#undef GS_FIELDS_OWN_PART_MACROS
#endif
