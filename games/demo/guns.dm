1,"Stone","throw.wav",0,1.5,10,5,4,0,"stone.wav",32
