# The headers and the CMake package of the installed tree: find_package(Pexin) gives Pexin::LM_ZQS and so on.

include(CMakePackageConfigHelpers)

install(DIRECTORY shared platform DESTINATION include/pexin
  FILES_MATCHING PATTERN "*.h"
  REGEX "/(shared|platform)/(internal|records|tests|ui)$" EXCLUDE)
install(FILES platform/ui/application.h platform/ui/qt_text.h DESTINATION include/pexin/platform/ui)

set(package_dir lib/cmake/Pexin)
install(EXPORT Pexin NAMESPACE Pexin:: FILE PexinTargets.cmake DESTINATION ${package_dir})
write_basic_package_version_file(PexinConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES cmake/PexinConfig.cmake ${PROJECT_BINARY_DIR}/PexinConfigVersion.cmake DESTINATION ${package_dir})
