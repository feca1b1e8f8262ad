# Makes the one-file page: the page shell with the version and the licences
# filled in, the page's styles in its style element, the page's own script
# (bundled) and the program's JavaScript (its WebAssembly embedded) in place
# of the script markers.
#   cmake -DSHELL=shell.html -DPAGE_CSS=page.css -DPAGE_JS=page.js -DJS=quorvel.js
#         -DOUT=quorvel.html -DVERSION=1.2.3 -DLICENCES="LICENSE;notices.txt" -P inline.cmake
file(READ "${SHELL}" page)
file(READ "${PAGE_CSS}" page_css)
file(READ "${PAGE_JS}" page_js)
file(READ "${JS}" js)

set(licences "")
foreach(f IN LISTS LICENCES)
  file(READ "${f}" text)
  string(APPEND licences "${text}\n")
endforeach()
string(REPLACE "&" "&amp;" licences "${licences}")
string(REPLACE "<" "&lt;" licences "${licences}")
string(REPLACE ">" "&gt;" licences "${licences}")

foreach(marker "<!--QUORVEL_VERSION-->" "<!--QUORVEL_LICENCES-->" "/*QUORVEL_PAGE_CSS*/"
               "/*QUORVEL_PAGE_JS*/" "/*QUORVEL_JS*/")
  string(FIND "${page}" "${marker}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${SHELL} has no ${marker} marker")
  endif()
endforeach()
string(REPLACE "<!--QUORVEL_VERSION-->" "${VERSION}" page "${page}")
string(REPLACE "<!--QUORVEL_LICENCES-->" "${licences}" page "${page}")
# Nothing in the styles or the scripts may end their element early.
string(FIND "${page_css}" "</style" at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "${PAGE_CSS} must not contain </style")
endif()
string(REPLACE "/*QUORVEL_PAGE_CSS*/" "${page_css}" page "${page}")
string(REPLACE "</script" "<\\/script" page_js "${page_js}")
string(REPLACE "</script" "<\\/script" js "${js}")
string(REPLACE "/*QUORVEL_PAGE_JS*/" "${page_js}" page "${page}")
string(REPLACE "/*QUORVEL_JS*/" "${js}" page "${page}")
file(WRITE "${OUT}" "${page}")
