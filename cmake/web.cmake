# atbasic built with emscripten, for one of two hosts (ATBASIC_WEB_HOST):
#   node: atbasic-node.js, the command line under Node.js, with WebAssembly's
#         own exceptions;
#   page: the interpreter of the page's worker (worker.js), without C++
#         exceptions: an error abandons the run (src/driver/page_entry.cpp).
#         Its waits (the imports named atb_page_wait_*) give the browser its
#         turn in one of two ways (ATBASIC_PAGE_WAITS), and the worker loads
#         the one the browser can run:
#           jspi:     atbasic-page.js, the stack kept by the engine while it
#                     waits (JavaScript Promise Integration), nothing added
#                     to the code;
#           asyncify: atbasic-page-asyncify.js, for browsers without JSPI:
#                     the functions that can be on the stack at a wait
#                     unwind and rewind it (page_waits.cmake lists them).
set(ATBASIC_WEB_HOST node CACHE STRING "node or page")
set_property(CACHE ATBASIC_WEB_HOST PROPERTY STRINGS node page)
set(ATBASIC_PAGE_WAITS jspi CACHE STRING "How the page's waits keep the run's stack: jspi or asyncify")
set_property(CACHE ATBASIC_PAGE_WAITS PROPERTY STRINGS jspi asyncify)
# Link-time optimisation across the interpreter, as in the native release
# build: the evaluator and the words are inlined into the run loop.
add_compile_options(-flto)
add_link_options(-flto)
if(ATBASIC_WEB_HOST STREQUAL "node")
  set(ATBASIC_WEB_OUTPUT atbasic-node)
  add_compile_options(-fwasm-exceptions)
  add_link_options(-fwasm-exceptions -sENVIRONMENT=node -sNODERAWFS=1 -sWASM_ASYNC_COMPILATION=0
                   -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1)
elseif(ATBASIC_WEB_HOST STREQUAL "page")
  set(ATBASIC_OWN_RAISE_ERROR ON)
  # Names kept as they are: the worker finds the waits and the entries by them.
  add_link_options(-sENVIRONMENT=worker -sALLOW_MEMORY_GROWTH=1 -sFORCE_FILESYSTEM=1 -sDECLARE_ASM_MODULE_EXPORTS=0
                   "-sEXPORTED_FUNCTIONS=['_atb_page_start','_atb_page_report','_malloc']"
                   "-sEXPORTED_RUNTIME_METHODS=['ccall','FS','allocateUTF8']")
  if(ATBASIC_PAGE_WAITS STREQUAL "jspi")
    set(ATBASIC_WEB_OUTPUT atbasic-page)
  elseif(ATBASIC_PAGE_WAITS STREQUAL "asyncify")
    set(ATBASIC_WEB_OUTPUT atbasic-page-asyncify)
    include(${CMAKE_CURRENT_LIST_DIR}/page_wait_paths.cmake)
    list(JOIN ATBASIC_PAGE_WAIT_PATHS "\",\"" atbasic_wait_paths)
    file(WRITE ${CMAKE_BINARY_DIR}/page_wait_paths.json "[\"${atbasic_wait_paths}\"]\n")
    add_link_options(-sASYNCIFY "-sASYNCIFY_IMPORTS=['atb_page_wait_*']" -sASYNCIFY_IGNORE_INDIRECT
                     -sASYNCIFY_ADD=@${CMAKE_BINARY_DIR}/page_wait_paths.json)
    set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_CURRENT_LIST_DIR}/link_checking_wait_paths.sh)
  else()
    message(FATAL_ERROR "ATBASIC_PAGE_WAITS must be jspi or asyncify, not '${ATBASIC_PAGE_WAITS}'")
  endif()
else()
  message(FATAL_ERROR "ATBASIC_WEB_HOST must be node or page, not '${ATBASIC_WEB_HOST}'")
endif()
