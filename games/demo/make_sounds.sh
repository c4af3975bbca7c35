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
# sox dithers and draws its noise at random unless told to repeat itself: the same script
# makes the same files.
export SOX_OPTS=-R
# Every voice also goes into the speech word list, English.txt, so that a player can have
# the same words read by a screen reader or the synthesizer instead.
printf '' > English.txt
# A voice at a speaking rate, in words a minute: speak <rate> <file> <text>.
speak() {
    printf '%s\r\n%s\r\n' "$2" "$3" >> English.txt
    espeak-ng -v en -s "$1" -w "$2.tmp.wav" "$3"
    sox "$2.tmp.wav" -r 22050 -c 1 -e ima-adpcm "$2" \
        silence 1 0.01 0.5% reverse silence 1 0.01 0.5% reverse norm -3
    rm "$2.tmp.wav"
}
say() { speak 165 "$@"; }
# A short cue, spoken faster.
cue() { speak 230 "$@"; }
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
say level.wav "Level"
say difficulty.wav "Difficulty"

# The reports: the score key says "points, zero. Level one. Difficulty two, Normal.", the
# health key "one hundred percent health.", the status key "You have one hundred percent
# health. In hand: stone. Armour: nothing. You carry: nothing.", the high-score list
# "A B C scored one thousand three hundred points, and completed two levels."
say points.wav "points"
say youhave.wav "You have"
say pchealth.wav "percent health."
say inhand.wav "In hand:"
say ammo.wav "Ammunition:"
say armour.wav "Armour:"
say carrying.wav "You carry:"
say quantity.wav "how many:"
say none.wav "nothing"
say noweapon.wav "You have not found that weapon yet."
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
say wzero.wav "zero"  # a digit of an angle in degrees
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
say passage.wav "Long passage"

# The high-score list and its entry: places, letters and the joining words.
say Hs01.wav "High scores. Up and Down move through them, Escape leaves."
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
  "Firing the crossbow|bow.wav" "You are hurt|hurt.wav" "A blasting charge goes off|blast.wav"
  "Walking into a creature|bump.wav" "A rat bites you|bite.wav" "The guardian's fist strikes you|pound.wav"
  "Your stone or bolt hits a creature|hit.wav" "A creature is hurt|yelp.wav"
  "Something set down|drop.wav" "A wall falls|collapse.wav" "Turning a little|turnleft.wav"
  "The object locator, ahead of you|beacon.wav" "The object locator, behind you|beaconback.wav"
  "The game is paused|pause.wav")
say shtitle.wav "Sound help"
printf 'shtitle.wav,%d,0\r\n' "${#help_sounds[@]}" > SoundHelp.dm
for i in "${!help_sounds[@]}"; do
  n=$((i + 1))
  say "sh$n.wav" "${help_sounds[$i]%%|*}"
  printf '"sh%d.wav","%s",0,0,-1\r\n' "$n" "${help_sounds[$i]#*|}" >> SoundHelp.dm
done

# What the levels' scripts say, and the items of their menus.
say l1welcome.wav "Level one, the upper caverns. Find the key and the stairway down. M opens the menu."
say tremble1.wav "The cave trembles. The key must be near the end of the tunnel."
say tremble2.wav "The cave trembles. Hurry east across the hall and the rat den to the stairway."
say doorlocked.wav "The door is locked. You need a key."
say where1.wav "You are in the upper caverns, level one of two."
say hint1a.wav "The key lies north of the east end of the tunnel."
say hint1b.wav "You have the key. The door is at the north end of the passage. Beyond it, walk east across the hall and the rat den to the stairway down."
say l2welcome.wav "Level two. The deep halls. A stone guardian watches the cistern. Find the way out to the daylight."
say air.wav "Somewhere far to the north, a breath of fresh air."
say cracked.wav "The wall here is cracked. A blasting charge might break it."
say sealed.wav "A sealed vault, untouched for ages."
say escaped.wav "You step out into the daylight. You have escaped the Echo Caverns."
say where2.wav "You are in the deep halls, level two of two."
say hint2.wav "The gallery leaves the south-east corner of the cistern. The way out starts at its north-west corner."
say mwhere.wav "Where am I"
say mhint.wav "A hint"
say mscore.wav "My score"
say mback.wav "Back to the game"

# The navigation cues of the A key and of walking: which ways are open around you, in a
# passage (nvp...) or a room (nvr...), and the words of distances and room descriptions.
# Walking queues a cue at each cell where the ways change, so the cues are a word or two,
# spoken fast, to keep up with the steps.
cue nvpt.wav "dead end"
cue nvrt.wav "walled in"
cue nvpsl.wav "turn left"
cue nvrcl.wav "open left"
cue nvpc.wav "ahead"
cue nvrc.wav "open ahead"
cue nvpsr.wav "turn right"
cue nvrcr.wav "open right"
cue nvpl.wav "left opening"
cue nvpr.wav "right opening"
cue nvpslr.wav "left or right"
cue nvrclr.wav "left and right"
cue nvprl.wav "crossing"
cue nvrclra.wav "three ways"
cue nvaol.wav "wide left"
cue nvaor.wav "wide right"
cue nvaoa.wav "open space"
say in.wav "in"
say and.wav "and"
say by.wav "by"
say steps.wav "steps"
say exits.wav "Exits:"
say ahead.wav "ahead"
say behind.wav "behind"
say toleft.wav "on the left"
say toright.wav "on the right"
say locon.wav "Object locator on."
say locoff.wav "Object locator off."

# What the X key tells of the things near you, and what U says with nothing to use.
say lookkey.wav "An old iron key, heavy in the hand. It opens the hall door."
say lookdoor.wav "The hall door: thick oak, bound with iron."
say lookbow.wav "A hunting crossbow, strung and ready. Press 2 to take it in hand."
say lookbolts.wav "A bundle of six crossbow bolts."
say lookcharge.wav "A blasting charge with a short fuse. Choose it in the inventory and press U to set it down, then walk away."
say lookcrack.wav "A wide crack runs through the wall. Behind it, your steps echo."
say lookgems.wav "A heap of cut gems, cold and glittering."
say nothingnear.wav "Nothing near enough to examine."
say nothinguse.wav "Nothing here to use. To use what you carry, open the inventory with I."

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
fx tick.wav synth 0.02 pluck 1000 gain -22
fx gap.wav trim 0 0.4  # a pause in a spoken report
# Walking into a creature: a soft thud and a grunt, no knock as a wall gives.
fx thud2.tmp.wav synth 0.15 brownnoise lowpass 250 gain -8 fade 0 0.15 0.1
fx grunt.tmp.wav synth 0.15 sawtooth 170 lowpass 500 gain -16 fade 0 0.15 0.1
sox -m thud2.tmp.wav grunt.tmp.wav bump.wav && rm thud2.tmp.wav grunt.tmp.wav
# A rat's bite (a sharp snap) and the guardian's fist (a heavy blow) as they land on you.
fx snap.tmp.wav synth 0.05 whitenoise gain -10 highpass 1500 fade 0 0.05 0.04
fx crunch.tmp.wav synth 0.12 pluck 220 gain -10 fade 0 0.12 0.08
join bite.wav snap.tmp.wav crunch.tmp.wav && rm snap.tmp.wav crunch.tmp.wav
fx pound.wav synth 0.4 sine 50 synth 0.4 brownnoise mix lowpass 220 gain -3 fade 0 0.4 0.3
# A creature hurt by your stone or bolt cries out; the guardian's stone grinds.
fx yelp.wav synth 0.25 sawtooth 620-360 lowpass 1400 gain -16 fade 0 0.25 0.1
fx grind.wav synth 0.5 brownnoise lowpass 600 tremolo 30 80 gain -10 fade 0 0.5 0.3
# Something set down, and a wall falling in the blast.
fx drop.wav synth 0.2 pluck 110 synth 0.2 brownnoise mix lowpass 300 gain -8 fade 0 0.2 0.15
fx collapse.wav synth 1.6 brownnoise lowpass 350 tremolo 9 80 gain -6 fade 0 1.6 1.2
# Turning a little: a soft swish, lower to the left than to the right.
fx turnleft.wav synth 0.25 pinknoise bandpass 500 300 gain -12 fade 0.05 0.25 0.15
fx turnright.wav synth 0.25 pinknoise bandpass 700 300 gain -12 fade 0.05 0.25 0.15
# The wide scan's clicks: a region, a creature, a thing.
fx scan1.wav synth 0.05 pluck 880 gain -12
fx scan2.wav synth 0.05 pluck 330 gain -10
fx scan3.wav synth 0.05 pluck 660 gain -12
# The object locator: its beacon at the object, lower when the object lies behind you,
# a new object found, and the object reached.
fx beacon.wav synth 0.08 pluck 1175 gain -12
fx beaconback.wav synth 0.08 pluck 587 gain -12
fx newthing.tmp.wav synth 0.06 pluck 988 gain -12
join newthing.wav newthing.tmp.wav newthing.tmp.wav && rm newthing.tmp.wav
fx arrive.wav synth 0.3 pluck 1319 gain -10 fade 0 0.3 0.2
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

# The pause: a voice, then soft low pulses, looping while the game stands still.
say pause.voice.wav "Paused. Press F9 to go on."
fx pulse.tmp.wav synth 0.15 sine 220 gain -22 fade 0 0.15 0.1 pad 0 0.85
sox pause.voice.wav pulse.tmp.wav pulse.tmp.wav pulse.tmp.wav -e ima-adpcm pause.wav
rm pause.voice.wav pulse.tmp.wav
sed -i "s/^pause.voice.wav\r\$/pause.wav\r/" English.txt
