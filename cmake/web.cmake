# atbasic built with emscripten, for one of two hosts (ATBASIC_WEB_HOST):
#   node: atbasic-node.js, the command line under Node.js, as fast as
#         WebAssembly's own exceptions allow;
#   page: atbasic-page.js, run by the page's worker (worker.js), whose waits
#         give the browser its turn through Asyncify (which needs exceptions
#         done in JavaScript).
set(ATBASIC_WEB_HOST node CACHE STRING "node or page")
# Link-time optimisation across the interpreter, as in the native release
# build: the evaluator and the words are inlined into the run loop.
add_compile_options(-flto)
add_link_options(-flto)
set_property(CACHE ATBASIC_WEB_HOST PROPERTY STRINGS node page)
if(ATBASIC_WEB_HOST STREQUAL "node")
  add_compile_options(-fwasm-exceptions)
  add_link_options(-fwasm-exceptions -sENVIRONMENT=node -sNODERAWFS=1 -sWASM_ASYNC_COMPILATION=0
                   -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1
                   "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/src/platform/web/node_flags.js")
elseif(ATBASIC_WEB_HOST STREQUAL "page")
  add_compile_options(-fexceptions)
  add_link_options(-fexceptions -sENVIRONMENT=worker -sASYNCIFY
                   "-sASYNCIFY_IMPORTS=['atb_page_sleep','atb_page_wait_typed','atb_page_wait_shown']"
                   -sALLOW_MEMORY_GROWTH=1 -sFORCE_FILESYSTEM=1
                   "-sEXPORTED_RUNTIME_METHODS=['callMain','FS']")
else()
  message(FATAL_ERROR "ATBASIC_WEB_HOST must be node or page, not '${ATBASIC_WEB_HOST}'")
endif()
