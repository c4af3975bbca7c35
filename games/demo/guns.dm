1,"Stone","throw.wav",0,1.2,10,5,6,0,"stone.wav",32,"hit.wav","miss.wav",0.3,0,"clack.wav",360
2,"Crossbow","bow.wav",0,1.5,25,3,12,1,"crossbow.wav",0,"hit.wav","miss.wav",0,0,"clack.wav",360
3,"Bite","claw.wav",0,1.5,6,15,1.3,0,"",0,"bite.wav","miss.wav",0,0,"",360
4,"Stone fist","roar.wav",0,2,10,10,1.6,0,"",0,"pound.wav","miss.wav",0,0,"",360
