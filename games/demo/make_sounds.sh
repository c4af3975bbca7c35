#!/usr/bin/env bash
# Makes the demo's sounds from nothing: voices with espeak-ng, effects with sox.
# Run it from this folder; the results are committed, so the game needs neither tool.
# Everything is mono at 22050 Hz. Voices are trimmed of their silence and stored as IMA
# ADPCM, a quarter of the size of plain samples; effects stay plain 16-bit samples.
# The events that the end-to-end test listens for carry a tone of their own above the
# footsteps and ambience, which stay below 1 kHz: the wall knock 1760 Hz, the pick-up
# chime 2637 Hz, the door's latch 3136 Hz, the level fanfare 1568 Hz, the chimes after a
# save 2093 Hz and after a load 2349 Hz, the thrown stone's hiss at 4.2 to 5.8 kHz, a
# stone or bolt landing on a creature 3729 Hz and the chime after the guardian crumbles
# 2960 Hz.
set -euo pipefail
export LC_ALL=C
# Every voice also goes into the speech word list, English.txt, so that a player can have
# the same words read by a screen reader or the synthesizer instead.
printf '' > English.txt
say() {
    printf '%s\r\n%s\r\n' "$1" "$2" >> English.txt
    espeak-ng -v en -s 165 -w "$1.tmp.wav" "$2"
    sox "$1.tmp.wav" -r 22050 -c 1 -e ima-adpcm "$1" \
        silence 1 0.01 0.5% reverse silence 1 0.01 0.5% reverse norm -3
    rm "$1.tmp.wav"
}
fx() { local out=$1; shift; sox -n -r 22050 -c 1 -b 16 "$out" "$@"; }
# Joins plain effect parts into one file.
join() { local out=$1; shift; sox "$@" -r 22050 -c 1 -b 16 "$out"; }

# Title, menus and questions.
say welcome.wav "Welcome to Echo Caverns."
say choose.wav "Choose your difficulty."
say difficulty1.wav "Easy"
say difficulty2.wav "Normal"
say difficulty3.wav "Hard"
say yes.wav "Yes"
say no.wav "No"
say gameover.wav "Game over."
say savequestion.wav "Save the game?"
say loadquestion.wav "Load a saved game?"
say chooseslot.wav "Choose a slot."
say quitquestion.wav "Quit the game?"
say goodbye.wav "Goodbye."
say level.wav "Level"
say score.wav "Score"
say health.wav "Health"
say percent.wav "percent"
say weapon.wav "Weapon"
say ammo.wav "Ammunition"
say carrying.wav "You carry"
say none.wav "Nothing"
say help.wav "Help"
say notnow.wav "Not now"
say taken.wav "Taken."
say locked.wav "Locked."
say unlocked.wav "Unlocked."
say death.wav "You have fallen."

# Compass words, announced after each turn.
say east.wav "East"
say north.wav "North"
say west.wav "West"
say south.wav "South"

# Numbers for the spoken counts, scores and the charge's countdown.
say zero.wav "zero"
words=(one two three four five six seven eight nine ten eleven twelve thirteen fourteen
       fifteen sixteen seventeen eighteen nineteen twenty)
for i in $(seq 1 20); do say "nm$i.wav" "${words[$((i - 1))]}"; done
tens=(thirty forty fifty sixty seventy eighty ninety)
for i in $(seq 3 9); do say "nm$((i * 10)).wav" "${tens[$((i - 3))]}"; done
say nm100.wav "hundred"
say nm1000.wav "thousand"
say nm1000000.wav "million"

# Names of things, creatures and places.
say stone.wav "Stone"
say crossbow.wav "Crossbow"
say bolts.wav "Crossbow bolts"
say key.wav "Iron key"
say charge.wav "Blasting charge"
say gems.wav "Gems"
say rat.wav "Cave rat"
say guardian.wav "Stone guardian"
say tunnel.wav "Entrance tunnel"
say alcove.wav "Alcove"
say hall.wav "Great hall"
say den.wav "Rat den"
say stairs.wav "Stairway"
say cistern.wav "Cistern"
say gallery.wav "Gallery"
say vault.wav "Vault"
say daylight.wav "Daylight"

# The high-score list and its entry: places, letters and the joining words.
say Hs01.wav "High scores."
say hs02.wav "Not a high score. You needed"
say hs03.wav "points."
say hs05.wav "A high score, in place"
say hs06.wav "Type your initials, then press Enter."
say wscored.wav "scored"
say hs2.wav "and completed"
say wlevels.wav "levels"
places=(First Second Third Fourth Fifth Sixth Seventh Eighth Ninth Tenth)
for i in $(seq 1 10); do say "place$i.wav" "${places[$((i - 1))]} place"; done
for letter in A B C D E F G H I J K L M N O P Q R S T U V W X Y Z; do say "al-$letter.wav" "$letter"; done

# The sound help list, SoundHelp.dm: each description is recorded and played before the
# sound it describes.
help_sounds=(
  "Footsteps in a tunnel|stepgravel.wav" "Footsteps in a hall|stepstone.wav"
  "Footsteps in water|stepwater.wav" "A wall just ahead|nearwall.wav"
  "Walking into a wall|wallbump.wav" "Something picked up|pickup.wav"
  "The door opens|dooropen.wav" "A locked door|rattle.wav" "Wind|wind.wav"
  "Dripping water|drip.wav" "Flowing water|water.wav" "The cave rumbles|rumble.wav"
  "A rat|ratloop.wav" "The stone guardian|growl.wav" "Throwing a stone|throw.wav"
  "Firing the crossbow|bow.wav" "You are hurt|hurt.wav" "A blasting charge goes off|blast.wav")
say shtitle.wav "Sound help"
printf 'shtitle.wav,%d,0\r\n' "${#help_sounds[@]}" > SoundHelp.dm
for i in "${!help_sounds[@]}"; do
  n=$((i + 1))
  say "sh$n.wav" "${help_sounds[$i]%%|*}"
  printf '"sh%d.wav","%s",0,0,-1\r\n' "$n" "${help_sounds[$i]#*|}" >> SoundHelp.dm
done

# What the levels' scripts say, and the items of their menus.
say l1welcome.wav "Level one. The upper caverns. Find the iron key, open the door, and take the stairway down. Press M for the menu."
say tremble1.wav "The cave trembles. The key must be near the end of the tunnel."
say tremble2.wav "The cave trembles. Hurry down the stairway."
say doorlocked.wav "The door is locked. You need a key."
say where1.wav "You are in the upper caverns, level one of two."
say hint1a.wav "The key lies north of the east end of the tunnel."
say hint1b.wav "You have the key. The door is at the north end of the passage."
say l2welcome.wav "Level two. The deep halls. A stone guardian watches the cistern. Find the way out to the daylight."
say air.wav "Somewhere far to the north, a breath of fresh air."
say cracked.wav "The wall here is cracked. A blasting charge might break it."
say sealed.wav "A sealed vault, untouched for ages."
say escaped.wav "You step out into the daylight. You have escaped the Echo Caverns."
say where2.wav "You are in the deep halls, level two of two."
say hint2.wav "The way out starts at the north-west corner of the cistern."
say mwhere.wav "Where am I"
say mhint.wav "A hint"
say mscore.wav "My score"
say mback.wav "Back to the game"

# The options menus: the greeting, the states, the top menu and its three submenus.
say options.wav "Options"
say on.wav "on"
say off.wav "off"
say cues1.wav "Short descriptions"
say cues2.wav "Full descriptions"
say stereo.wav "Stereo"
say headphones.wav "Headphones"
say surround.wav "Surround"
say widesurround.wav "Wide surround"
say wbuiltin.wav "Recorded voices"
say wscreenreader.wav "Screen reader"
say wmssapi.wav "Speech synthesizer"
say wNothing.wav "No second voice"
say menu1.wav "Sound"
say menu2.wav "Speech"
say menu3.wav "Game"
say SMenu1.wav "Ambient sounds"
say SMenu2.wav "Footsteps"
say SMenu3.wav "Step echoes"
say SMenu4.wav "Surround mode"
say PMenu1.wav "Main voice"
say PMenu2.wav "Second voice"
say PMenu3.wav "Use and save these voices"
say PMenu4.wav "Descriptions"
say GMenu1.wav "Help"
say GMenu2.wav "Sound help"
say GMenu3.wav "High scores"
say GMenu4.wav "Angles in degrees"

# A voice followed by a confirming chime of its own pitch: a save, a load.
chimed() {
    say "$1.voice.wav" "$2"
    sox -n -r 22050 -c 1 -b 16 "$1.chime.wav" synth 0.25 sine "$3" gain -10 fade 0 0.25 0.15
    sox "$1.voice.wav" "$1.chime.wav" -e ima-adpcm "$1"
    rm "$1.voice.wav" "$1.chime.wav"
    sed -i "s/^$1.voice.wav\r\$/$1\r/" English.txt
}
chimed done.wav "Done." 2093
chimed loaded.wav "Game loaded." 2349
chimed crumbles.wav "The guardian crumbles to dust." 2960

# Effects.
fx intro.wav synth 0.6 pluck C4 gain -12 fade 0 0.6 0.3
fx beep.wav synth 0.08 sine 880 gain -16
fx error.wav synth 0.25 square 220 gain -18
fx step.wav synth 0.07 brownnoise lowpass 900 gain -12 fade 0 0.07 0.05
fx stepgravel.wav synth 0.09 brownnoise lowpass 800 tremolo 90 80 gain -10 fade 0 0.09 0.06
fx stepstone.wav synth 0.08 brownnoise lowpass 700 gain -10 fade 0 0.08 0.06 reverb 60 pad 0 0.2
fx stepwater.wav synth 0.15 pinknoise lowpass 900 tremolo 30 60 gain -14 fade 0.02 0.15 0.1
fx nearwall.wav synth 0.1 sine 160 gain -24 fade 0 0.1 0.08
fx knock.tmp.wav synth 0.08 pluck A6 gain -6 fade 0 0.08 0.06
fx thud.tmp.wav synth 0.15 sine 70 synth 0.15 brownnoise mix lowpass 400 gain -8 fade 0 0.15 0.1
sox -m thud.tmp.wav knock.tmp.wav wallbump.wav && rm thud.tmp.wav knock.tmp.wav
fx hurt.wav synth 0.3 sawtooth 300-120 lowpass 900 gain -14
fx open.wav synth 0.12 sine 500-900 gain -16
fx close.wav synth 0.12 sine 900-500 gain -16
fx swish.tmp.wav synth 0.25 whitenoise lowpass 900 gain -10 fade 0 0.25 0.15
fx hiss.tmp.wav synth 0.25 whitenoise sinc 4200-5800 gain -4 fade 0.05 0.25 0.15
sox -m swish.tmp.wav hiss.tmp.wav throw.wav && rm swish.tmp.wav hiss.tmp.wav
fx pickup.wav synth 0.3 sine 2637 gain -10 fade 0 0.3 0.2
fx creak.tmp.wav synth 0.6 sawtooth 110-160 lowpass 600 tremolo 12 60 gain -14
fx latch.tmp.wav synth 0.5 sine 3136 gain -14 fade 0 0.5 0.3
sox -m creak.tmp.wav latch.tmp.wav dooropen.wav && rm creak.tmp.wav latch.tmp.wav
fx rattle.wav synth 0.25 brownnoise lowpass 700 tremolo 25 100 gain -10
fx f1.tmp.wav synth 0.15 sine 784 gain -10
fx f2.tmp.wav synth 0.15 sine 1175 gain -10
fx f3.tmp.wav synth 0.5 sine 1568 gain -10 fade 0 0.5 0.3
join fanfare.wav f1.tmp.wav f2.tmp.wav f3.tmp.wav && rm f1.tmp.wav f2.tmp.wav f3.tmp.wav
fx v1.tmp.wav synth 0.2 pluck C5 gain -8
fx v2.tmp.wav synth 0.2 pluck E5 gain -8
fx v3.tmp.wav synth 0.2 pluck G5 gain -8
fx v4.tmp.wav synth 0.8 pluck C6 gain -8 fade 0 0.8 0.5
join victory.wav v1.tmp.wav v2.tmp.wav v3.tmp.wav v4.tmp.wav && rm v?.tmp.wav
fx bow.wav synth 0.25 pluck G3 gain -8 fade 0 0.25 0.2
fx thump.tmp.wav synth 0.12 brownnoise lowpass 600 gain -6 fade 0 0.12 0.08
fx ping.tmp.wav synth 0.3 sine 3729 gain -3 fade 0 0.3 0.2
sox -m thump.tmp.wav ping.tmp.wav hit.wav && rm thump.tmp.wav ping.tmp.wav
fx miss.wav synth 0.2 pinknoise lowpass 800 gain -18 fade 0.05 0.2 0.15
fx clack.wav synth 0.06 pluck C4 gain -10
fx claw.wav synth 0.2 whitenoise lowpass 700 tremolo 40 90 gain -12 fade 0 0.2 0.15
fx blast.wav synth 1.2 brownnoise lowpass 500 gain -2 fade 0 1.2 1.0
fx rubble.wav synth 0.8 brownnoise lowpass 400 tremolo 15 70 gain -8 fade 0 0.8 0.6
fx heartbeat.wav synth 0.12 sine 55 gain -6 fade 0 0.12 0.08 pad 0 0.6
fx click.wav synth 0.03 square 300 gain -20
fx roar.wav synth 0.9 sawtooth 70-50 lowpass 500 tremolo 8 60 gain -8 fade 0 0.9 0.4
fx squeak.wav synth 0.25 sine 700-950 tremolo 20 80 gain -16 fade 0 0.25 0.1

# Loops: ambience and creatures, a few seconds each, all below 1 kHz, stored like voices.
loop() { local out=$1; shift; fx "$out.tmp.wav" "$@"; sox "$out.tmp.wav" -e ima-adpcm "$out"; rm "$out.tmp.wav"; }
loop drip.wav synth 0.12 pluck 620 lowpass 800 gain -16 fade 0 0.12 0.1 pad 0 1.4
loop wind.wav synth 3 pinknoise lowpass 450 tremolo 0.33 70 gain -24
loop rumble.wav synth 3 brownnoise lowpass 180 gain -18
loop water.wav synth 3 pinknoise highpass 200 lowpass 900 tremolo 3 40 gain -26
loop ratloop.wav synth 1.5 sine 600-850 tremolo 11 90 gain -22 pad 0 0.5
loop growl.wav synth 2 sawtooth 75 lowpass 400 tremolo 5 60 gain -16
