#pragma once
// WinWindowTitle: the win window's header, which also carries a failed level's plain continue
// (the go-on step offers it when the multiplied-coins ad of a failed level is not shown). The
// interface controller shows the won or the failed wording and header colour before it opens
// the window.

#include <string>

#include <glm/glm.hpp>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace Brightwick::Casual::SDK {

class WinWindowTitle : public Platform::Component {
 public:
  Platform::Ref<Platform::UI::Text> Title;
  Platform::Ref<Platform::UI::Image> Header;
  std::string WonTitle = "WELL DONE!";
  std::string FailedTitle = "LEVEL FAILED";
  glm::vec4 WonColour{0.19f, 0.33f, 0.24f, 1};
  glm::vec4 FailedColour{0.52f, 0.2f, 0.17f, 1};

  void Show(bool won);
};

}  // namespace Brightwick::Casual::SDK
