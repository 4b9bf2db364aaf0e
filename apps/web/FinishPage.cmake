# The page's last build step (cmake -P): the service worker, named after the content of every
# file it keeps, and the compressed copies a server sends in place of the files.
#   cmake -DPAGE=DIR -DWORKER=sw.js.in [-DBROTLI=PATH] -P FinishPage.cmake
set(kept index.html prismroll.js prismroll.wasm prismroll.data manifest.webmanifest
  icon-192.png icon-512.png)
set(hashes "")
foreach(file IN LISTS kept)
  file(SHA256 ${PAGE}/${file} hash)
  string(APPEND hashes "${hash}")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 VERSION)
# The page asks for the page itself as "./": that is what the worker keeps for index.html.
set(FILES "\"./\"")
foreach(file IN LISTS kept)
  if(NOT file STREQUAL "index.html")
    string(APPEND FILES ", \"${file}\"")
  endif()
endforeach()
configure_file(${WORKER} ${PAGE}/sw.js @ONLY)

foreach(file index.html prismroll.js prismroll.wasm prismroll.data manifest.webmanifest sw.js)
  execute_process(COMMAND gzip -9 -n -c ${PAGE}/${file} OUTPUT_FILE ${PAGE}/${file}.gz
    RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip could not compress ${file}")
  endif()
  if(BROTLI)
    execute_process(COMMAND ${BROTLI} -f -q 11 -o ${PAGE}/${file}.br ${PAGE}/${file}
      RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "brotli could not compress ${file}")
    endif()
  else()
    file(REMOVE ${PAGE}/${file}.br)
  endif()
endforeach()
