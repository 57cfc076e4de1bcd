10 REM Errors that depend on values are never claimed.
20 A=1/B:A=@(B):GOTO A:GOSUB B*10
30 RETURN:NEXT J:A=POP+RND(0)+PUTC(300)
40 A=B/C+(
