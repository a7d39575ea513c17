# Pexin::pexin_platform_ui also needs find_package(Qt6 COMPONENTS Widgets); no other target does.
include("${CMAKE_CURRENT_LIST_DIR}/PexinTargets.cmake")
