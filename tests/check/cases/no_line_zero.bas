10 REM Without a line 0, or a line without a number, GOTO 0 and GOTO -1 find none.
20 GOTO 0
30 GOTO -1
