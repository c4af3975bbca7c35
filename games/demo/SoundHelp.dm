Sounds of Echo Caverns,18,1
"Footsteps in a tunnel","stepgravel.wav",0,0,-1
"Footsteps in a hall","stepstone.wav",0,0,-1
"Footsteps in water","stepwater.wav",0,0,-1
"A wall just ahead","nearwall.wav",0,0,-1
"Walking into a wall","wallbump.wav",0,0,-1
"Something picked up","pickup.wav",0,0,-1
"The door opens","dooropen.wav",0,0,-1
"A locked door","rattle.wav",0,0,-1
"Wind","wind.wav",0,0,-1
"Dripping water","drip.wav",0,0,-1
"Flowing water","water.wav",0,0,-1
"The cave rumbles","rumble.wav",0,0,-1
"A rat","ratloop.wav",0,0,-1
"The stone guardian","growl.wav",0,0,-1
"Throwing a stone","throw.wav",0,0,-1
"Firing the crossbow","bow.wav",0,0,-1
"You are hurt","hurt.wav",0,0,-1
"A blasting charge goes off","blast.wav",0,0,-1
