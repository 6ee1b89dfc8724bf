#pragma once
// Generators of the game's procedural geometry. Every mesh comes with unit normals, texture
// coordinates and outward faces wound as mesh.h describes, centred on the origin unless
// said otherwise. Segment counts below a shape's minimum are raised to it (a cylinder needs
// three sides); counts above a sane maximum are lowered to it, so a bad value in designer
// data cannot ask for a billion vertices. Negative sizes count as their magnitude.

#include <cstdint>
#include <memory>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "platform/field_codec.h"
#include "platform/mesh/mesh.h"

namespace Platform::MeshGen {

constexpr int kMaxGridSegments = 2048;   // per axis of a plane
constexpr int kMaxRoundSegments = 1024;  // around or along a round shape
constexpr int kMaxBlades = 200000;

// Six faces of four vertices each: 24 vertices, 12 triangles. UV 0..1 on every face.
std::shared_ptr<Mesh> Box(const glm::vec3& size = glm::vec3(1.0f));

// A flat grid at y = 0 facing +Y, size.x along X and size.y along Z, (segmentsX + 1) x
// (segmentsZ + 1) vertices. UV (0, 0) at the -X -Z corner, (1, 1) at the +X +Z corner.
std::shared_ptr<Mesh> Plane(const glm::vec2& size = glm::vec2(10.0f), int segmentsX = 10, int segmentsZ = 10);

// Along Y from -height/2 to +height/2. The side has a seam column for the UVs; caps are fans
// with their own vertices so the rim stays sharp. Minimum 3 segments.
std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24, bool caps = true);

// A UV sphere: longitudeSegments around Y (minimum 3), latitudeSegments pole to pole
// (minimum 2). The poles are one triangle per segment.
std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int longitudeSegments = 24, int latitudeSegments = 16);

// Along Y, total height including both hemispheres (raised to 2 x radius when smaller).
// capRings rings per hemisphere (minimum 1), segments around (minimum 3).
std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 24, int capRings = 8);

// A box whose four vertical edges (along Y) are rounded with cornerRadius (clamped to half
// the smaller of size.x and size.z; 0 gives sharp edges), cornerSegments steps per quarter
// (minimum 1). The sides are smooth around the corners and flat between them. Side UVs are
// the planar projection on XY (the -Z face reads left to right, 0..1 across it), top and
// bottom UVs the projection on XZ: a tomb plate paints and engraves its front face directly.
std::shared_ptr<Mesh> RoundedSlab(const glm::vec3& size = glm::vec3(1.0f, 1.5f, 0.2f), float cornerRadius = 0.05f,
                                  int cornerSegments = 4);

// Thin tapering grass blades scattered over an area of the XZ plane (base at y = 0). The
// same settings (seed included) give the same mesh on every run; the generator draws from
// its own sequence, never the game's. Each blade is `segments` rows of two vertices and a
// tip: 2 x segments - 1 triangles, twice that when double-sided (the back face has its own
// vertices so both sides light correctly). Colours go from baseColor to tipColor.
struct GrassBladesSettings {
  glm::vec2 areaSize{1.0f, 1.0f};  // X and Z extent, centred on the origin
  int bladeCount = 200;            // 0 gives an empty mesh
  float minHeight = 0.15f;
  float maxHeight = 0.3f;
  float width = 0.02f;  // at the base; the tip is a point
  float lean = 0.3f;    // tip's horizontal drift as a share of the height, at most
  int segments = 2;     // 1 .. 8
  bool doubleSided = true;
  glm::vec4 baseColor{0.18f, 0.42f, 0.14f, 1.0f};
  glm::vec4 tipColor{0.52f, 0.78f, 0.30f, 1.0f};
  uint64_t seed = 1;
};
std::shared_ptr<Mesh> GrassBlades(const GrassBladesSettings& settings = {});

// Builds a mesh from a template description, e.g. {"generator": "Plane", "size": [4, 4],
// "segments": [16, 16]}. Generators: Box (size), Plane (size, segments), Cylinder (radius,
// height, segments, caps), Sphere (radius, longitudeSegments, latitudeSegments), Capsule
// (radius, height, segments, capRings), RoundedSlab (size, cornerRadius, cornerSegments),
// GrassBlades (the GrassBladesSettings fields by name). Missing fields keep the defaults;
// an unknown generator or field, or a value of the wrong type, throws FieldError naming it.
std::shared_ptr<Mesh> FromJson(const nlohmann::json& description);

}  // namespace Platform::MeshGen
