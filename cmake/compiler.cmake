# Language level, warnings and sanitizers, for every target.

if(NOT CMAKE_BUILD_TYPE)
    set(CMAKE_BUILD_TYPE Release CACHE STRING "" FORCE)
endif()

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})

# Without contraction the physics gives the same result on every machine.
add_compile_options(-Wall -Wextra -Wformat-security -ffp-contract=off)

# src/sys and src/net share their names with system folders, so ours are found by quoted includes only.
add_compile_options("SHELL:-iquote \"${PROJECT_SOURCE_DIR}/src\"")

if(HOLVARIN_SANITIZE)
    add_compile_options(-fsanitize=${HOLVARIN_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
    add_link_options(-fsanitize=${HOLVARIN_SANITIZE})
endif()

find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE})
endif()
