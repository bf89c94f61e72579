# Warnings for the project's own targets (never for generated or third-party code).
function(noruka_set_warnings target)
  if(MSVC)
    target_compile_options(${target} PRIVATE /W4 $<$<BOOL:${NORUKA_WERROR}>:/WX>)
  else()
    target_compile_options(${target} PRIVATE
      -Wall -Wextra -Wconversion -Wsign-conversion -Wshadow -Wnon-virtual-dtor
      -Wold-style-cast -Woverloaded-virtual
      $<$<BOOL:${NORUKA_WERROR}>:-Werror>)
  endif()
endfunction()
