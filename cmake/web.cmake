# atbasic built with emscripten, for one of two hosts (ATBASIC_WEB_HOST):
#   node: atbasic-node.js, the command line under Node.js, with WebAssembly's
#         own exceptions (its services: src/platform/node);
#   page: the interpreter of the page's worker, without C++ exceptions: an
#         error abandons the run (src/page, with its entry, its services and
#         how its waits keep the run's stack: ATBASIC_PAGE_WAITS).
# What is set here applies to every file of the build; each host's folder
# adds its own link options.
set(ATBASIC_WEB_HOST node CACHE STRING "node or page")
set_property(CACHE ATBASIC_WEB_HOST PROPERTY STRINGS node page)
set(ATBASIC_PAGE_WAITS jspi CACHE STRING "How the page's waits keep the run's stack: jspi or asyncify")
set_property(CACHE ATBASIC_PAGE_WAITS PROPERTY STRINGS jspi asyncify)
# Link-time optimisation across the interpreter, as in the native release
# build: the evaluator and the words are inlined into the run loop.
add_compile_options(-flto)
add_link_options(-flto)
if(ATBASIC_WEB_HOST STREQUAL "node")
  add_compile_options(-fwasm-exceptions)
  add_link_options(-fwasm-exceptions)
elseif(ATBASIC_WEB_HOST STREQUAL "page")
  set(ATBASIC_OWN_RAISE_ERROR ON)
  # The evaluator's readers return a value and a text pointer together:
  # natively in two registers, in WebAssembly by default through memory (the
  # shadow stack, moved at every call). Returned as two WebAssembly values
  # instead, the page runs the bench programs some 15 to 25% faster in
  # every engine. Only atbasic's own functions change their signatures: the
  # C and C++ libraries take and give no such pairs by value.
  add_compile_options(-mmultivalue "SHELL:-Xclang -target-abi -Xclang experimental-mv")
  # -O2, not the release build's -O3, for code and link alike: side by side
  # on an idle machine, the bench programs ran some 5% faster with it in
  # WebKit, a little faster in Chromium, and no differently in Firefox.
  add_compile_options(-O2)
  add_link_options(-O2)
else()
  message(FATAL_ERROR "ATBASIC_WEB_HOST must be node or page, not '${ATBASIC_WEB_HOST}'")
endif()
