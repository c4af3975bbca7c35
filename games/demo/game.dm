' Echo Caverns: the demo game of the Vorrik engine (plain source; the packer scrambles it)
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
[1.2] 1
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
[2.07] FALSE
[2.08] FALSE
' Sounds
[3.01] hurt.wav
[3.02] death.wav
[3.04] wallbump.wav
[3.05] clack.wav
[3.06] hit.wav
[3.08] rubble.wav
[3.09] rubble.wav
[3.12] hit.wav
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
[3.43] zero.wav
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
[3.62] score.wav
[3.63] error.wav
[3.64] none.wav
[3.67] unlocked.wav
[3.68] locked.wav
[3.71] help.wav
[3.72] health.wav
[3.73] percent.wav
[3.74] weapon.wav
[3.75] ammo.wav
[3.77] carrying.wav
[3.8] east.wav, north.wav, west.wav, south.wav // compass words, announced after each turn
[3.82] quitquestion.wav
[3.83] goodbye.wav
' World tuning
[4.05] 8 // hearing range, in cells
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
[6.017] 1.2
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
[8.01] 3,0,85
[8.01] 80,0,88
[8.01] 6,0,70
[8.01] 201,0,49
[8.01] 202,0,50
[8.01] 32,0,67
[8.01] 33,0,72
[8.01] 53,0,84
[8.01] 58,0,80
[8.01] 36,0,65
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
