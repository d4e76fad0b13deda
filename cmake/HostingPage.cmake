# Writes a file made from web/page.html, the browser build's hosting page (run with cmake -P):
#   -DPAGE=web/page.html -DOUT=X.cpp   WebHosting::page(): the page as zem-server serves it at /web/
#   -DPAGE=web/page.html -DOUT=X.html  the emscripten shell: the same page, its client loader
#                                      replaced by the script tag the linker writes ({{{ SCRIPT }}})
file(READ "${PAGE}" page)
if(OUT MATCHES "\\.cpp$")
  if(page MATCHES "\\)ZEMPAGE\"")
    message(FATAL_ERROR "${PAGE} holds the text that ends the string it is embedded in")
  endif()
  string(CONCAT text "// Generated from web/page.html by cmake/HostingPage.cmake.\n#include \"web/WebHosting.h\"\n\n"
    "namespace zem::server {\n\nstd::string WebHosting::page() {\n    return R\"ZEMPAGE(${page})ZEMPAGE\";\n}\n\n"
    "}  // namespace zem::server\n")
else()
  set(loader "  (function () {\n    var client = document.createElement(\"script\");")
  string(FIND "${page}" "${loader}" from)
  string(FIND "${page}" "\n</script>\n</body>" to REVERSE)
  if(from LESS 0 OR to LESS from)
    message(FATAL_ERROR "${PAGE}: no client loader before the closing </script></body> to replace")
  endif()
  string(SUBSTRING "${page}" 0 ${from} head)
  string(SUBSTRING "${page}" ${to} -1 tail)
  string(REPLACE "\n</script>\n</body>" "\n</script>\n{{{ SCRIPT }}}\n</body>" tail "${tail}")
  string(REGEX REPLACE "\n$" "" head "${head}")
  set(text "${head}${tail}")
endif()
file(WRITE "${OUT}.tmp" "${text}")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.tmp")
