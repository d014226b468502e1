set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

# The program finds its database library beside itself, and so do the tests.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

# g++ 12 warns falsely of overlapping copies in optimised std::string code, hence -Wno-restrict.
add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers -Wno-restrict -fno-semantic-interposition
                    $<$<CXX_COMPILER_ID:Clang>:-Wno-unknown-warning-option>)

if(PWK_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer
                        -Wno-maybe-uninitialized)
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
    add_link_options(-fsanitize=address,undefined)
endif()

if(PWK_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

find_program(PWK_CCACHE ccache)
if(PWK_CCACHE)
    # With paths relative to the checkout, every checkout shares one cache.
    set(CMAKE_CXX_COMPILER_LAUNCHER
        env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${PWK_CCACHE})
endif()

find_program(PWK_MOLD mold)
if(PWK_MOLD)
    add_link_options(-fuse-ld=mold)
endif()
