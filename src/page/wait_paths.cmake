# The page's interpreter built with Asyncify: the functions that may be on the
# stack while it waits (in an import named atb_page_wait_*) are made able to
# unwind and rewind it; every other function runs as it is written.
#
# Asyncify follows direct calls from a wait back to their callers by itself.
# Calls through a pointer or a virtual function it does not follow
# (-sASYNCIFY_IGNORE_INDIRECT): those of the C and C++ libraries (stdio's,
# std::function's, dynamic_cast's) never lead to a wait. atbasic's own
# functions do, through the platform's virtual services wherever a statement
# prints, reads a line or a key, or sleeps; and since any expression may call
# WAIT, the run loop, the statements and the evaluator are on the way to a
# wait whatever is listed. So every function of atbasic's own is named here
# by its namespace, with the two entries: a name of a single function would
# stop matching the day link-time optimisation inlines it differently, and
# an unlisted caller that reaches a wait only through a virtual call would
# let the run go on after a wait has begun (tests/web/waits.test.mjs, run in
# a browser without JSPI, shows that at once). A template's name begins with
# its return type ("char const* atb::doPrint<atb::Interpreter>(...)"), hence
# the second pattern.
set(ATBASIC_PAGE_WAIT_PATHS
  "atb_page_start"
  "atb_page_report"
  "atb::*"
  "* atb::*"
)
