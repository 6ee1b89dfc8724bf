#pragma once
// FacesExample: a reference user of FaceData. RandomizeFaces gives every face of Faces a
// random cell, from GlobalTextureSettings when UseGlobalTextureSettings is set, else from
// each face's own settings. It is called by name (a button or any persistent listener).
//
// Template fields: "UseGlobalTextureSettings", "GlobalTextureSettings", "Faces" (references).
// Methods by name: "RandomizeFaces".

#include <vector>

#include "effects/face_data.h"
#include "platform/component.h"
#include "platform/object.h"

namespace Brightwick::Casual::SDK {

class FacesExample : public Platform::Component {
 public:
  bool UseGlobalTextureSettings = false;
  FacesTextureSettings GlobalTextureSettings;
  std::vector<Platform::Ref<FaceData>> Faces;

  void RandomizeFaces();
};

}  // namespace Brightwick::Casual::SDK
