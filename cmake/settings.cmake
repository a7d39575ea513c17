# Compiler and linker settings of every target.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_OPTIMIZE_DEPENDENCIES ON)
set(CMAKE_LINK_DEPENDS_NO_SHARED ON)

# Libraries, programs and tool configuration files lie side by side and find each other there.
set(PEXIN_EXE_DIR ${PROJECT_BINARY_DIR}/exe)
set(PEXIN_CONFIG_DIR ${PROJECT_BINARY_DIR}/config)
set(CMAKE_BUILD_RPATH_USE_ORIGIN ON)
set(CMAKE_INSTALL_RPATH "$ORIGIN")

include_directories(${PROJECT_SOURCE_DIR})

# Records are built with designated initializers, which name only the fields that matter.
add_compile_options(-Wall -Wextra -Wshadow -Werror -Wno-missing-field-initializers)
# Stored geometry must not depend on whether the processor can fuse a multiplication with an addition.
add_compile_options(-ffp-contract=off -fno-semantic-interposition)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  add_compile_options(-Wno-restrict)  # False alarms inside std::string (GCC bug 105329).
endif()

if(PEXIN_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
else()
  add_link_options(LINKER:--no-undefined)
endif()
if(PEXIN_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

find_program(PEXIN_CCACHE ccache)
if(PEXIN_CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${PEXIN_CCACHE})
endif()
find_program(PEXIN_MOLD mold)
if(PEXIN_MOLD)
  add_link_options(-fuse-ld=mold)
endif()
