# The page's interpreter built with Asyncify: the functions that can be on the
# stack while it waits (in an import named atb_page_wait_*), as the linker
# names them once link-time optimisation has inlined the rest. Only these,
# and what they call directly on the way to a wait, are made able to unwind
# and rewind; every other function runs as it is written. Calls through a
# pointer or a virtual function are not followed (-sASYNCIFY_IGNORE_INDIRECT),
# so each function here that reaches a wait only through one (a platform
# service's virtual function) must be named.
#
# Two checks keep the list right: the link fails when a name here is no
# longer in the code (a change inlined or renamed it: name its caller), and
# tests/web/waits.test.mjs runs every kind of wait in a browser without JSPI,
# with side effects that show when a frame on the way is not in the list
# (its work is done twice when the run is rewound).
set(ATBASIC_PAGE_WAIT_PATHS
  # The entries: the run with its statements, the reports and the end.
  "atb_page_start"
  "atb_page_report"
  "atb::runLines*"
  # The evaluator, whose built-in words print, read keys and sleep.
  "atb::evalExpressionAt*"
  "atb::evalSumAt*"
  "atb::(anonymous namespace)::parenthesizedIndexAt*"
  "atb::(anonymous namespace)::wordOrVariableAt*"
  "atb::(anonymous namespace)::assignAt*"
  # The console's own defaults, which call its other functions.
  "atb::Console::printBlanks*"
  "atb::Console::waitForReturn*"
  # The services' end waits until the page has shown everything.
  "atb::SystemPlatform::~SystemPlatform*"
)
