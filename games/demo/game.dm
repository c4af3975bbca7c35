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
[1.29] 0
[1.3] 3
' Movement
[2.01] 0.5
[2.02] 0.25
[2.03] 0.4
[2.04] 0.4
[2.05] 15
[2.06] 0.05
[2.07] FALSE
[2.08] FALSE
' Sounds
[3.01] hurt.wav
[3.04] wallbump.wav
[3.23] open.wav
[3.24] close.wav
[3.34] gameover.wav
[3.46] beep.wav
[3.47] yes.wav
[3.48] no.wav
[3.63] error.wav
[3.8] east.wav, north.wav, west.wav, south.wav // compass words, announced after each turn
' World tuning
[4.12] -1
[4.13] -1500
[4.14] TRUE
[4.18] -1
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
[8.01] X
