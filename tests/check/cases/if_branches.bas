10 REM Both branches of IF are read: the rest of the line, and the next line.
20 IF 0 THEN A=(
30 IF A=1 GOTO 999
40 IF A PRINT 1:B=
50 A=1B=2C=
