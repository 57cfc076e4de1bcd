10 PRINT "héllo wörld":A=(
20 PRINT "日本語":B=@(
30 é=1
