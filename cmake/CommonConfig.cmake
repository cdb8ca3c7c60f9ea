# Warnings and sanitizers, set once for every target.
add_compile_options(-Wall -Wextra -Wpedantic)
if(SORABITO_WERROR)
    add_compile_options(-Werror)
endif()

if(SORABITO_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

if(SORABITO_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "SORABITO_FUZZ needs clang (CXX=clang++)")
    endif()
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

# Sources of one folder, picked up automatically so that adding a file needs no CMake edit.
function(sorabito_sources out dir)
    file(GLOB _srcs CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
    set(${out} ${_srcs} PARENT_SCOPE)
endfunction()
