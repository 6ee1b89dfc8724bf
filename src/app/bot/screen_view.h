#pragma once
// What the bot's eyes see: where a point of the world shows on the screen through the active
// camera, whether an element of the interface is shown and can be pressed (not covered by
// another, not faded out), and where it is. Nothing here changes the scene.

#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "platform/engine.h"
#include "platform/physics/collider.h"
#include "platform/scene_object.h"

namespace Yewfield::App::Bot {

// The pixel where a world point shows (origin bottom-left); none when it is behind the camera
// or there is no camera.
std::optional<glm::vec2> Project(const glm::vec3& world);
// As Project, and none when the point is off the screen.
std::optional<glm::vec2> OnScreen(Platform::Engine& engine, const glm::vec3& world);
// The world centre of a collider's shape.
glm::vec3 CentreOf(const Platform::Collider& collider);
// The alpha the player sees an element with: the product of the canvas groups above it; 0
// when it is not in an active branch.
float SeenAlpha(const Platform::SceneObject& element);
// The element's screen rect centre; none without a rect.
std::optional<glm::vec2> ScreenCentre(const Platform::SceneObject& element);
// Shown fully, its button (if it has one) interactable, and the topmost element under its
// centre is it or one of its children.
bool Pressable(Platform::Engine& engine, const Platform::SceneObject* element);
// The world centre of the coin hand over a restored tomb, when one is there.
std::optional<glm::vec3> CoinHandCentre(Platform::Engine& engine);
// The child at `path` below `root`, or null.
Platform::SceneObject* Child(const Platform::SceneObject* root, const std::string& path);

}  // namespace Yewfield::App::Bot
