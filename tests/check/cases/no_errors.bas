10 REM A program without an error anywhere: nothing to say, status 0.
20 FOR I=1 TO 3:PRINT I;NEXT I
30 IF I>2 THEN GOSUB 100:GOTO 50
40 A=@(4095)+ABS(-5)/SGN(3)
50 PRINT "DONE";END
100 RETURN
