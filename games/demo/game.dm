' Echo Caverns: the demo game of the Vorrik engine (plain source; the packer scrambles it)
' Left at their defaults on purpose: the lines the engine does not use, and those of
' features the demo has no part in (a song, training, cheat codes, vehicles, a scope, the
' aiming aid, armour, teleports, marked cells, healing, charged throws, the nearest-monster
' alert, remains), or whose defaults suit it (sound distances, limits, intervals):
' [1.05] [1.08] [1.09] [1.1] [1.135] [1.18] [1.21] [1.22] [1.304] [1.305] [1.31]
' [1.32] [1.33] [1.34] [1.35] [1.36] [1.37] [1.38] [1.39] [1.4] [1.41] [1.415] [1.417]
' [1.418] [1.42] [1.425] [1.43] [1.44] [1.45] [1.46] [1.47] [1.475] [1.48] [1.49] [1.5]
' [2.071] [2.072] [2.09] [2.1] [2.105] [2.11] [2.12] [2.15] [2.16] [3.03] [3.07] [3.1]
' [3.11] [3.13] [3.193] [3.195] [3.196] [3.2] [3.205] [3.21] [3.31] [3.37] [3.42] [3.51]
' [3.69] [3.7] [3.81] [3.84] [3.85] [3.86] [3.87] [3.89] [3.92] [3.93] [4.01] [4.02]
' [4.04] [4.055] [4.07] [4.1] [4.15] [4.16] [4.17] [4.2] [4.21] [4.22] [4.23] [4.245]
' [4.255] [4.256] [4.26] [4.27] [4.28] [5.01] [5.02] [5.03] [5.04] [5.05] [6.015] [6.03]
' [6.04] [6.05] [6.06] [6.07] [7.02]
' Identity
[1.01] ECHO
[1.02] 1
[1.025] 200
[1.03] Echo Caverns
[1.04] A Vorrik engine demo
[1.06] intro.wav
[1.07] welcome.wav
[1.11] 0
[1.12] 0 // loose sound files
[1.13] -1
[1.15] 3
[1.16] choose.wav
[1.17] difficulty
[1.19] 0
[1.2] 2 // distances are spoken in steps, two to a cell
[1.24] 8 // 3-D sounds fall off beyond one cell (8 x 125 units), not an eighth of one
[1.245] FALSE
[1.25] 1
[1.26] 1
[1.265] 1
[1.27] 0
[1.29] 1 // the stone in hand
[1.3] 3
' Movement
[2.01] 0.5
[2.02] 0.25
[2.03] 0.3
[2.04] 0.3
[2.05] 15
[2.06] 0.05
[2.07] TRUE // while walking, Left and Right turn at the next opening on that side
[2.08] FALSE
[2.13] turnleft.wav
[2.14] turnright.wav
' Sounds
[3.01] hurt.wav
[3.02] death.wav
[3.04] wallbump.wav
[3.05] clack.wav
[3.06] bump.wav // walking into a creature
[3.08] rubble.wav
[3.09] rubble.wav
[3.12] yelp.wav // a creature hurt by a stone or bolt
[3.15] beacon.wav // the object locator's beacon at the object ahead
[3.16] beaconback.wav // and behind
[3.17] arrive.wav
[3.18] newthing.wav
[3.19] scan1.wav, scan2.wav, scan3.wav, scan3.wav // the wide scan's region, creature and thing
[3.215] tick.wav
[3.22] level.wav
[3.23] open.wav
[3.24] close.wav
[3.25] done.wav
[3.26] savequestion.wav
[3.27] chooseslot.wav
[3.28] loaded.wav
[3.29] loadquestion.wav
[3.3] chooseslot.wav
[3.32] click.wav
[3.33] click.wav
[3.34] gameover.wav
[3.35] blast.wav
[3.36] heartbeat.wav
[3.38] in.wav
[3.39] and.wav
[3.4] by.wav
[3.41] steps.wav
[3.43] zero.wav
[3.44] pause.wav // loops while the game is paused
[3.45] collapse.wav
[3.46] beep.wav
[3.47] yes.wav
[3.48] no.wav
[3.49] pickup.wav // after the name of what was taken
[3.5] options.wav
[3.52] off.wav
[3.53] on.wav
[3.54] cues2.wav
[3.55] cues1.wav
[3.56] notnow.wav
[3.565] stereo.wav
[3.566] headphones.wav
[3.567] surround.wav
[3.568] widesurround.wav
[3.57] exits.wav
[3.58] ahead.wav
[3.59] behind.wav
[3.6] toleft.wav
[3.61] toright.wav
[3.62] points.wav // after the score in the high-score list, before it on the P key
[3.63] error.wav
[3.64] none.wav
[3.65] gap.wav
[3.66] quantity.wav
[3.67] unlocked.wav
[3.68] locked.wav
[3.71] help.wav
[3.72] youhave.wav
[3.73] pchealth.wav
[3.74] inhand.wav
[3.75] ammo.wav
[3.76] armour.wav
[3.77] carrying.wav
[3.78] tick.wav
[3.79] difficulty.wav
[3.8] east.wav, north.wav, west.wav, south.wav // compass words, announced after each turn
[3.82] quitquestion.wav
[3.83] drop.wav // something set down; the quit plays it too as the program closes
[3.88] noweapon.wav
[3.9] locon.wav
[3.91] locoff.wav
' World tuning
[4.03] -1 // the object locator's beacon and arrival cues
[4.05] 8 // hearing range, in cells
[4.06] TRUE // the object locator stays on until L
[4.08] 1 // it names each object it turns to
[4.09] TRUE // with its distance
[4.11] -1 // directional ambience on
[4.12] -1
[4.13] -1500
[4.14] TRUE
[4.18] -1
[4.19] -1 // the heartbeat at half health
[4.24] 0.5 // touch distance
[4.25] 8 // monsters notice the player within this range
' Charges and ammunition
[6.01] 40
[6.017] 1.5
[6.02] 0, Bolts, bolts.wav
[6.02] X
' Default key bindings: activity, shift (1 Shift, 2 Ctrl), key code
[8.01] 28,0,38
[8.01] 29,0,40
[8.01] 23,0,32
[8.01] 14,1,38
[8.01] 16,1,40
[8.01] 18,0,37
[8.01] 20,0,39
[8.01] 10,1,37
[8.01] 12,1,39
[8.01] 22,2,40
[8.01] 2,0,73
[8.01] 102,0,85
[8.01] 101,0,88
[8.01] 6,0,70
[8.01] 201,0,49
[8.01] 202,0,50
[8.01] 32,0,67
[8.01] 33,0,72
[8.01] 53,0,84
[8.01] 58,0,80
[8.01] 36,0,65
[8.01] 49,0,82
[8.01] 38,0,76
[8.01] 69,0,87
[8.01] 52,0,112
[8.01] 54,0,113
[8.01] 55,0,114
[8.01] 65,0,115
[8.01] 66,0,116
[8.01] 51,0,79
[8.01] 40,0,120
[8.01] 59,0,81
[8.01] 100,0,77
[8.01] X
' Options menus: Sound, Speech and Game
[9.01] 3
[9.015] wav
[9.02] S
[9.02] P
[9.02] G
[9.03] 99,2 // ambient sounds
[9.03] 99,4 // footsteps
[9.03] 99,5 // step echoes
[9.03] 99,14 // surround mode
[9.03] X
[9.04] 99,15 // main voice
[9.04] 99,16 // second voice
[9.04] 99,8 // use and save the voices
[9.04] 99,1 // descriptions
[9.04] X
[9.05] 100,52 // help
[9.05] 100,65 // sound help
[9.05] 100,66 // high scores
[9.05] 99,13 // angles in degrees
[9.05] X
