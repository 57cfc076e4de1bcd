10 REM Lines that no run reaches are read too.
20 END
30 PRINT (
40 GOTO 30
50 A=1:STOP:B=
