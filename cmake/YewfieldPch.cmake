# Precompiled headers. Nearly every file includes the engine headers, which pull in the
# standard library, glm, nlohmann-json and fmt: parsing those took most of each file's compile
# time. Each library or program precompiles this list once and every one of its files reuses it.
option(YEWFIELD_PCH "Precompile the common system headers of each target" ON)

set(YEWFIELD_PCH_HEADERS
  <algorithm> <array> <chrono> <cmath> <cstdint> <filesystem> <fstream> <functional> <map>
  <memory> <optional> <set> <sstream> <string> <string_view> <typeindex> <unordered_map>
  <vector> <glm/glm.hpp> <glm/gtc/quaternion.hpp> <nlohmann/json.hpp> <fmt/format.h>)

# yewfield_precompile(target [header...]): the common list plus the target's own extras.
function(yewfield_precompile target)
  if(YEWFIELD_PCH)
    target_precompile_headers(${target} PRIVATE ${YEWFIELD_PCH_HEADERS} ${ARGN})
  endif()
endfunction()
