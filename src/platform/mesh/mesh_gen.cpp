/*
 * Generates meshes from a few dimensions, by direct call or from a JSON description. FromJson
 * picks a generator by name, reads its fields over default values and calls it; the generator
 * brings its arguments into range, fills a local Builder and ends with Finish, which hands the
 * arrays to a new Mesh. Round shapes go through Revolve as a list of rings. Flat faces and caps
 * get vertices of their own, so a hard edge can hold two normals at one position. Out-of-range
 * dimensions are folded or clamped silently, while a faulty description throws FieldError.
 */
#include "platform/mesh/mesh_gen.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "platform/field_codec.h"
#include "platform/math/circle_constants.h"
#include "platform/random.h"

// Sections: builder · box and plane · round shapes · rounded slab · grass blades · JSON.

namespace Platform::MeshGen {
namespace {


// Collects vertices and triangles; Quad and Tri take corners counter-clockwise as seen
// from the face's front.
struct Builder {
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;
  std::vector<glm::vec2> uv;
  // Add does not fill this one: a generator that wants colours pushes one per vertex itself, and
  // the array must end up either empty or as long as positions, or SetColors refuses it.
  std::vector<glm::vec4> colors;
  std::vector<uint32_t> indices;

  // Returns the new vertex's index, which stays valid because vertices are only ever appended.
  uint32_t Add(const glm::vec3& p, const glm::vec3& n, const glm::vec2& t) {
    positions.push_back(p);
    normals.push_back(n);
    uv.push_back(t);
    return static_cast<uint32_t>(positions.size() - 1);
  }
  void Tri(uint32_t a, uint32_t b, uint32_t c) { indices.insert(indices.end(), {a, b, c}); }
  // Splits along the a-c diagonal; both halves keep the winding of the corners given.
  void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    Tri(a, b, c);
    Tri(a, c, d);
  }

  // Moves the arrays out, so a builder is good for one mesh.
  std::shared_ptr<Mesh> Finish(const std::string& name, bool recomputeNormals = false) {
    auto mesh = std::make_shared<Mesh>(name);
    // Positions go first because the mesh checks every other array against its vertex count: UVs
    // set on a still empty mesh would be refused, and so would the triangles.
    mesh->SetVertices(std::move(positions));
    mesh->SetUVs(std::move(uv));
    if (!colors.empty()) mesh->SetColors(std::move(colors));
    mesh->SetTriangles(std::move(indices));
    // Has to follow SetTriangles, since the normals are summed from the triangles. The normals
    // collected by Add are then dropped, so callers may pass any placeholder.
    if (recomputeNormals) mesh->RecomputeNormals();
    else mesh->SetNormals(std::move(normals));
    return mesh;
  }
};

int Clamp(int value, int lo, int hi) { return std::clamp(value, lo, hi); }

// One flat face: centre, outward normal, the face's "up" as seen from outside, half sizes.
void AddFace(Builder& b, const glm::vec3& centre, const glm::vec3& normal, const glm::vec3& up, float halfRight,
             float halfUp) {
  // A viewer facing the face looks along -normal; in a left-handed frame their right is
  // cross(up, view direction).
  glm::vec3 right = glm::cross(up, -normal);
  // For the +X face with up +Y, right comes out as +Z. This is why Box passes h.z as the half
  // width of its X faces and h.x for the others. The normal and up must be perpendicular unit
  // vectors, or the face is scaled or skewed.
  glm::vec3 r = right * halfRight, u = up * halfUp;
  uint32_t a = b.Add(centre - r - u, normal, {0, 0});
  uint32_t c1 = b.Add(centre + r - u, normal, {1, 0});
  uint32_t c2 = b.Add(centre + r + u, normal, {1, 1});
  uint32_t d = b.Add(centre - r + u, normal, {0, 1});
  b.Quad(a, c1, c2, d);
}

// Unit direction in the XZ plane for an angle in radians, from +X at 0 toward +Z at a quarter
// turn. The winding in Revolve, the caps and the slab outline relies on this direction of growth.
glm::vec3 Radial(float angle) { return {std::cos(angle), 0.0f, std::sin(angle)}; }

}  // namespace

// ---- box and plane -------------------------------------------------------------------------

std::shared_ptr<Mesh> Box(const glm::vec3& sizeIn) {
  // A negative size would turn the faces inside out, so only its magnitude counts. Each face has
  // its own four corners, which gives 24 vertices and 12 triangles.
  glm::vec3 h = glm::abs(sizeIn) * 0.5f;
  Builder b;
  AddFace(b, {h.x, 0, 0}, {1, 0, 0}, {0, 1, 0}, h.z, h.y);
  AddFace(b, {-h.x, 0, 0}, {-1, 0, 0}, {0, 1, 0}, h.z, h.y);
  AddFace(b, {0, 0, h.z}, {0, 0, 1}, {0, 1, 0}, h.x, h.y);
  AddFace(b, {0, 0, -h.z}, {0, 0, -1}, {0, 1, 0}, h.x, h.y);
  AddFace(b, {0, h.y, 0}, {0, 1, 0}, {0, 0, 1}, h.x, h.z);
  AddFace(b, {0, -h.y, 0}, {0, -1, 0}, {0, 0, -1}, h.x, h.z);
  return b.Finish("Box");
}

std::shared_ptr<Mesh> Plane(const glm::vec2& sizeIn, int segmentsX, int segmentsZ) {
  glm::vec2 size = glm::abs(sizeIn);
  // At least one segment per axis keeps the divisions below from dividing by zero.
  int sx = Clamp(segmentsX, 1, kMaxGridSegments), sz = Clamp(segmentsZ, 1, kMaxGridSegments);
  Builder b;
  b.positions.reserve(static_cast<size_t>((sx + 1) * (sz + 1)));
  for (int j = 0; j <= sz; ++j)
    for (int i = 0; i <= sx; ++i) {
      float u = static_cast<float>(i) / static_cast<float>(sx), v = static_cast<float>(j) / static_cast<float>(sz);
      b.Add({(u - 0.5f) * size.x, 0.0f, (v - 0.5f) * size.y}, {0, 1, 0}, {u, v});
    }
  // Vertices lie row by row along X with sx + 1 in each row, matching the loops above. With 10
  // segments, at(3, 2) is 2 * 11 + 3 = 25.
  auto at = [sx](int i, int j) { return static_cast<uint32_t>(j * (sx + 1) + i); };
  // Seen from above (+Y) in our frame +X is right and +Z is up the screen.
  for (int j = 0; j < sz; ++j)
    for (int i = 0; i < sx; ++i) b.Quad(at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
  return b.Finish("Plane");
}

// ---- round shapes --------------------------------------------------------------------------

namespace {

// A ring of a surface of revolution: its height, radius and the normal's (horizontal, vertical)
// parts, and the v coordinate.
struct Ring {
  float y;
  float radius;
  // The two normal parts need not have unit length, as Revolve normalises them, but they must not
  // both be zero: that would normalise a zero vector.
  float normalRadial;
  float normalY;
  float v;
};

// Joins rings from top to bottom into a closed surface around Y. Rings of radius zero are
// poles: their band is one triangle per segment. A band between two rings at one height and
// radius has no area and is left out.
void Revolve(Builder& b, const std::vector<Ring>& rings, int segments) {
  // Index of each ring's first vertex. It starts from the builder's current size, so a surface can
  // be added after other geometry.
  std::vector<uint32_t> firsts;
  for (const Ring& ring : rings) {
    firsts.push_back(static_cast<uint32_t>(b.positions.size()));
    // One vertex more than there are segments: the last repeats the first position with u = 1
    // instead of 0. Sharing a single vertex there would squeeze the whole texture backwards into
    // the last segment. Poles are repeated per segment too, so each keeps its own u.
    for (int i = 0; i <= segments; ++i) {
      float u = static_cast<float>(i) / static_cast<float>(segments);
      glm::vec3 radial = Radial(u * 2.0f * kPi);
      glm::vec3 n = glm::normalize(radial * ring.normalRadial + glm::vec3(0, ring.normalY, 0));
      b.Add(radial * ring.radius + glm::vec3(0, ring.y, 0), n, {u, ring.v});
    }
  }
  for (size_t k = 0; k + 1 < rings.size(); ++k) {
    const Ring &upper = rings[k], &lower = rings[k + 1];
    if (upper.y == lower.y && upper.radius == lower.radius) continue;
    // The same offset i in both rings means the same angle, so the corners of segment i are i and
    // i + 1 in each. For 24 segments a ring takes 25 indices: with an empty builder, segment 0 of
    // the first band joins 25 and 26 below to 0 and 1 above.
    uint32_t top = firsts[k], bottom = firsts[k + 1];
    for (int i = 0; i < segments; ++i) {
      uint32_t ll = bottom + static_cast<uint32_t>(i), lr = ll + 1;
      uint32_t ul = top + static_cast<uint32_t>(i), ur = ul + 1;
      // Seen from outside, growing angle runs to the right.
      if (upper.radius == 0.0f) b.Tri(ll, lr, ur);
      else if (lower.radius == 0.0f) b.Tri(ll, ur, ul);
      else b.Quad(ll, lr, ur, ul);
    }
  }
}

// Flat disc facing up or down. It shares no vertices with the side wall, whose normals point
// outward, so the rim stays a hard edge.
void AddCap(Builder& b, float y, float radius, int segments, bool up) {
  glm::vec3 n(0, up ? 1.0f : -1.0f, 0);
  uint32_t centre = b.Add({0, y, 0}, n, {0.5f, 0.5f});
  uint32_t first = static_cast<uint32_t>(b.positions.size());
  for (int i = 0; i < segments; ++i) {
    glm::vec3 radial = Radial(static_cast<float>(i) / static_cast<float>(segments) * 2.0f * kPi);
    // The texture is laid flat over the disc, so u and v depend on the position alone. No seam
    // vertex is needed, and the last triangle wraps back to the first rim vertex through the
    // modulo below.
    b.Add(radial * radius + glm::vec3(0, y, 0), n, {0.5f + 0.5f * radial.x, 0.5f + 0.5f * radial.z});
  }
  for (int i = 0; i < segments; ++i) {
    uint32_t a = first + static_cast<uint32_t>(i), c = first + static_cast<uint32_t>((i + 1) % segments);
    // Seen from above, growing angle turns counter-clockwise.
    if (up) b.Tri(centre, a, c);
    else b.Tri(centre, c, a);
  }
}

}  // namespace

std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments, bool caps) {
  radius = std::abs(radius);
  float h = std::abs(height) * 0.5f;
  // Fewer than three segments would enclose no volume.
  segments = Clamp(segments, 3, kMaxRoundSegments);
  Builder b;
  // Rings run from top to bottom, as Revolve expects; the reverse order would turn the wall inside
  // out. Both normals are purely horizontal because the wall is straight.
  Revolve(b, {{h, radius, 1, 0, 1}, {-h, radius, 1, 0, 0}}, segments);
  if (caps) {
    AddCap(b, h, radius, segments, true);
    AddCap(b, -h, radius, segments, false);
  }
  return b.Finish("Cylinder");
}

std::shared_ptr<Mesh> Sphere(float radius, int longitudeSegments, int latitudeSegments) {
  radius = std::abs(radius);
  int lon = Clamp(longitudeSegments, 3, kMaxRoundSegments), lat = Clamp(latitudeSegments, 2, kMaxRoundSegments);
  std::vector<Ring> rings;
  // One ring more than there are latitude segments, from the north pole down. With 24 by 16
  // segments that is 17 rings of 25 vertices, or 425, and 14 bands of quads plus two pole bands,
  // or 720 triangles.
  for (int j = 0; j <= lat; ++j) {
    float phi = static_cast<float>(j) / static_cast<float>(lat) * kPi;
    // Revolve recognises a pole by a radius of exactly zero. The sine of a float pi is only close
    // to zero, so without this the bottom band would be built from quads, half of them slivers.
    float s = (j == 0 || j == lat) ? 0.0f : std::sin(phi);  // exact poles
    float c = j == 0 ? 1.0f : j == lat ? -1.0f : std::cos(phi);
    rings.push_back({radius * c, radius * s, s, c, 1.0f - static_cast<float>(j) / static_cast<float>(lat)});
  }
  Builder b;
  Revolve(b, rings, lon);
  return b.Finish("Sphere");
}

std::shared_ptr<Mesh> Capsule(float radius, float height, int segments, int capRings) {
  radius = std::abs(radius);
  // The height includes both caps, so it cannot be less than the diameter. Radius 0.5 and height 2
  // leave half = 0.5; height 0.6 is raised to 1, which leaves half = 0 and a plain sphere.
  float total = std::max(std::abs(height), 2.0f * radius);
  float half = total * 0.5f - radius;  // half the straight part
  segments = Clamp(segments, 3, kMaxRoundSegments);
  int rings = Clamp(capRings, 1, kMaxRoundSegments);
  std::vector<Ring> list;
  // Adds a ring of a cap whose centre is at centreY, with phi measured from straight up. v follows
  // the height rather than phi, so the texture is not stretched along the straight part: for
  // radius 0.5 and height 2 the equators sit at v = 0.75 and 0.25. Poles get an exact zero radius
  // for Revolve.
  auto add = [&](float phi, float centreY, bool pole, float poleCos) {
    float s = pole ? 0.0f : std::sin(phi), c = pole ? poleCos : std::cos(phi);
    float y = centreY + radius * c;
    list.push_back({y, radius * s, s, c, total > 0 ? (y + total * 0.5f) / total : 0.0f});
  };
  for (int k = 0; k <= rings; ++k) {
    float phi = static_cast<float>(k) / static_cast<float>(rings) * kPi * 0.5f;
    add(k == rings ? kPi * 0.5f : phi, half, k == 0, 1.0f);
  }
  // The lower cap starts with an equator of its own, so the list holds two: entry rings, which
  // ends the upper cap, and entry rings + 1. The band between them is the straight wall.
  for (int k = 0; k <= rings; ++k) {
    float phi = kPi * 0.5f + static_cast<float>(k) / static_cast<float>(rings) * kPi * 0.5f;
    add(phi, -half, k == rings, -1.0f);
  }
  // The equator rings are exactly horizontal.
  list[static_cast<size_t>(rings)].normalY = 0.0f;
  list[static_cast<size_t>(rings)].normalRadial = 1.0f;
  list[static_cast<size_t>(rings)].radius = radius;
  list[static_cast<size_t>(rings) + 1].normalY = 0.0f;
  list[static_cast<size_t>(rings) + 1].normalRadial = 1.0f;
  list[static_cast<size_t>(rings) + 1].radius = radius;
  // The cosine of a float half pi is not quite zero, so the heights are set exactly as well. When
  // half is 0 both equators then agree in height and radius, and Revolve leaves out the empty band
  // between them.
  list[static_cast<size_t>(rings)].y = half;
  list[static_cast<size_t>(rings) + 1].y = -half;
  Builder b;
  Revolve(b, list, segments);
  return b.Finish("Capsule");
}

// ---- rounded slab --------------------------------------------------------------------------

std::shared_ptr<Mesh> RoundedSlab(const glm::vec3& sizeIn, float cornerRadius, int cornerSegments) {
  glm::vec3 size = glm::abs(sizeIn);
  glm::vec3 h = size * 0.5f;
  // A radius above half the shorter horizontal side would make neighbouring arcs overlap. For the
  // size (1, 1.5, 0.2) the limit is 0.1.
  float r = std::clamp(cornerRadius, 0.0f, std::min(h.x, h.z));
  // Even a sharp corner needs one segment: its two outline points share a position but carry the
  // normals of the two walls that meet there.
  int cs = r > 0.0f ? Clamp(cornerSegments, 1, kMaxRoundSegments) : 1;

  // The outline in XZ by growing angle (from +X toward +Z), each corner an arc about its
  // centre. With r = 0 the two ends of an arc coincide and only carry the two face normals.
  struct Point {
    glm::vec3 p;
    glm::vec3 n;
  };
  std::vector<Point> outline;
  // In the order of the quarter turns: corner 0 covers the angles from +X to +Z, so its centre is
  // in the +X, +Z quadrant, and so on round.
  const glm::vec2 centres[4] = {{h.x - r, h.z - r}, {-(h.x - r), h.z - r}, {-(h.x - r), -(h.z - r)}, {h.x - r, -(h.z - r)}};
  for (int corner = 0; corner < 4; ++corner)
    for (int i = 0; i <= cs; ++i) {
      float angle = (static_cast<float>(corner) + static_cast<float>(i) / static_cast<float>(cs)) * kPi * 0.5f;
      glm::vec3 n = Radial(angle);
      // Both ends of an arc are whole quarter turns, where rounding clears the tiny leftovers of
      // sine and cosine. It also makes coinciding points compare equal, which the wall and cap
      // loops below test for.
      if (i == 0 || i == cs) n = glm::round(n);  // exact axis normals on the flat faces
      glm::vec3 c(centres[corner].x, 0, centres[corner].y);
      outline.push_back({c + n * r, n});
    }

  auto planarSide = [&](const glm::vec3& p) {
    // Projects along Z, so the texture lies straight on the two Z faces, while a wall facing X has
    // one u throughout. A side of zero size gets 0.5 instead of a division by zero.
    return glm::vec2(size.x > 0 ? p.x / size.x + 0.5f : 0.5f, size.y > 0 ? p.y / size.y + 0.5f : 0.5f);
  };
  auto planarCap = [&](const glm::vec3& p) {
    return glm::vec2(size.x > 0 ? p.x / size.x + 0.5f : 0.5f, size.z > 0 ? p.z / size.z + 0.5f : 0.5f);
  };

  Builder b;
  const size_t count = outline.size();
  // Sides: a bottom and a top vertex per outline point.
  uint32_t first = static_cast<uint32_t>(b.positions.size());
  for (const Point& pt : outline) {
    // Bottom and top are interleaved: outline point i owns vertices first + 2i and first + 2i + 1,
    // which the wall loop relies on.
    glm::vec3 lo = pt.p + glm::vec3(0, -h.y, 0), hi = pt.p + glm::vec3(0, h.y, 0);
    b.Add(lo, pt.n, planarSide(lo));
    b.Add(hi, pt.n, planarSide(hi));
  }
  for (size_t i = 0; i < count; ++i) {
    size_t j = (i + 1) % count;
    // This also skips a straight wall that the radius has used up, as when the slab is as thick as
    // the corner diameter. Arc edges still give a quad each.
    if (outline[i].p == outline[j].p) continue;  // a sharp corner: no wall between its ends
    uint32_t bl = first + static_cast<uint32_t>(2 * i), tl = bl + 1;
    uint32_t br = first + static_cast<uint32_t>(2 * j), tr = br + 1;
    b.Quad(bl, br, tr, tl);
  }
  // Caps: fans about the centre (the outline is convex).
  for (int side = 0; side < 2; ++side) {
    bool up = side == 0;
    float y = up ? h.y : -h.y;
    glm::vec3 n(0, up ? 1.0f : -1.0f, 0);
    uint32_t centre = b.Add({0, y, 0}, n, {0.5f, 0.5f});
    uint32_t ring = static_cast<uint32_t>(b.positions.size());
    // The outline is added again with the cap's vertical normal; reusing the side vertices would
    // shade the rim as if it were rounded.
    for (const Point& pt : outline) b.Add(pt.p + glm::vec3(0, y, 0), n, planarCap(pt.p));
    for (size_t i = 0; i < count; ++i) {
      size_t j = (i + 1) % count;
      if (outline[i].p == outline[j].p) continue;
      uint32_t a = ring + static_cast<uint32_t>(i), c = ring + static_cast<uint32_t>(j);
      if (up) b.Tri(centre, a, c);
      else b.Tri(centre, c, a);
    }
  }
  return b.Finish("RoundedSlab");
}

// ---- grass blades --------------------------------------------------------------------------

std::shared_ptr<Mesh> GrassBlades(const GrassBladesSettings& s) {
  int blades = Clamp(s.bladeCount, 0, kMaxBlades);
  int segments = Clamp(s.segments, 1, 8);
  glm::vec2 area = glm::abs(s.areaSize);
  // The upper height is raised to the lower one if needed, so the range drawn from is never
  // reversed.
  float minH = std::abs(s.minHeight), maxH = std::max(minH, std::abs(s.maxHeight));
  float halfWidth = std::abs(s.width) * 0.5f;
  RandomGenerator random(s.seed);

  Builder b;
  // Two points for each row below the tip, plus the tip: three segments give 7.
  const size_t perSide = static_cast<size_t>(2 * segments + 1);
  b.positions.reserve(static_cast<size_t>(blades) * perSide * (s.doubleSided ? 2 : 1));
  for (int blade = 0; blade < blades; ++blade) {
    // The draws for a blade do not depend on segments, width or colours, so changing those keeps
    // the placement a seed gives. Adding a draw here would shift every later blade.
    glm::vec3 base(random.Range(-0.5f, 0.5f) * area.x, 0.0f, random.Range(-0.5f, 0.5f) * area.y);
    float yaw = random.Range(0.0f, 2.0f * kPi);
    float height = random.Range(minH, maxH);
    // s.lean is a fraction of the blade's own height, so tall blades bend further in proportion.
    float lean = random.Range(0.0f, s.lean) * height;
    glm::vec3 side = Radial(yaw);                           // across the blade
    // With side along +X this is -Z: a viewer standing there and looking along +Z has +X on the
    // right, as the winding below assumes.
    glm::vec3 front = glm::cross(glm::vec3(0, 1, 0), side);  // the face's outward side

    // Rows of the blade, left then right, narrowing; the tip is one point.
    std::vector<glm::vec3> points;
    std::vector<glm::vec2> uvs;
    std::vector<glm::vec4> colours;
    for (int k = 0; k <= segments; ++k) {
      float t = static_cast<float>(k) / static_cast<float>(segments);
      // The offset grows with the square of t, so the blade leaves the ground upright and bends
      // more toward the tip. With a lean of 0.2 it is 0.05 at mid-height and 0.2 at the tip.
      glm::vec3 centre = base + glm::vec3(0, height * t, 0) + front * (lean * t * t);
      glm::vec4 colour = glm::mix(s.baseColor, s.tipColor, t);
      if (k == segments) {
        points.push_back(centre);
        uvs.push_back({0.5f, 1.0f});
        colours.push_back(colour);
        break;
      }
      float w = halfWidth * (1.0f - t);
      points.push_back(centre - side * w);
      points.push_back(centre + side * w);
      uvs.push_back({0.0f, t});
      uvs.push_back({1.0f, t});
      colours.push_back(colour);
      colours.push_back(colour);
    }
    // The back face gets its own copies of the points. If both faces shared vertices, their
    // opposite normals would cancel in RecomputeNormals and every vertex would fall back to (0, 1,
    // 0).
    for (int face = 0; face < (s.doubleSided ? 2 : 1); ++face) {
      uint32_t first = static_cast<uint32_t>(b.positions.size());
      for (size_t i = 0; i < points.size(); ++i) {
        b.Add(points[i], glm::vec3(0, 1, 0), uvs[i]);  // normals are recomputed below
        b.colors.push_back(colours[i]);
      }
      // Swapping the last two corners reverses the winding, which turns the second copy toward the
      // back.
      auto emit = [&](uint32_t x, uint32_t y, uint32_t z) {
        if (face == 0) b.Tri(x, y, z);
        else b.Tri(x, z, y);
      };
      for (int k = 0; k < segments; ++k) {
        uint32_t l = first + static_cast<uint32_t>(2 * k), r = l + 1;
        // The last band closes on the single tip point, index 2 * segments within the blade, so it
        // is one triangle. A face therefore has 2 * segments - 1 triangles, or 5 for three
        // segments.
        if (k + 1 == segments) {
          emit(l, r, first + static_cast<uint32_t>(2 * segments));
        } else {
          // Seen from the front, `side` runs to the right.
          emit(l, r, r + 2);
          emit(l, r + 2, l + 2);
        }
      }
    }
  }
  // Bent blades have a normal per row; the sum of their faces gives it.
  return b.Finish("GrassBlades", true);
}

// ---- JSON ----------------------------------------------------------------------------------

namespace {

// Reads the description's fields by name into the slots given, refusing unknown names.
class FieldReader {
 public:
  // Keeps a reference to the description, which must outlive the reader.
  FieldReader(const nlohmann::json& description, std::string generator)
      : _description(description), _generator(std::move(generator)) {}

  // An absent field leaves the slot as it was, so callers put the default there first. The name is
  // recorded before the lookup, and a FieldError from the codec is thrown again with the field and
  // generator named. Returns the reader so that calls can be chained.
  template <class T>
  FieldReader& Read(const char* name, T& slot) {
    _known.push_back(name);
    auto it = _description.find(name);
    if (it == _description.end()) return *this;
    NullFieldContext ctx;
    try {
      FieldCodec<T>::Read(*it, ctx, slot);
    } catch (const FieldError& e) {
      throw FieldError("field '" + std::string(name) + "' of a " + _generator + " mesh: " + e.what());
    }
    return *this;
  }

  // Must come after every Read, because a field not yet asked for counts as unknown. This turns a
  // misspelt name into an error instead of a silently used default.
  void RefuseUnknown() const {
    for (auto it = _description.begin(); it != _description.end(); ++it) {
      if (it.key() == "generator") continue;
      if (std::find(_known.begin(), _known.end(), it.key()) == _known.end())
        throw FieldError("unknown field '" + it.key() + "' of a " + _generator + " mesh");
    }
  }

 private:
  const nlohmann::json& _description;
  std::string _generator;
  std::vector<std::string> _known;
};

}  // namespace

// Throws FieldError for a description that is not an object, has no generator string, names an
// unknown generator or holds an unknown or unreadable field. Each branch checks all its fields
// before building, so no mesh is made from a faulty one.
std::shared_ptr<Mesh> FromJson(const nlohmann::json& d) {
  if (!d.is_object()) throw FieldError("a mesh description must be an object with a \"generator\"");
  auto g = d.find("generator");
  if (g == d.end() || !g->is_string()) throw FieldError("a mesh description needs \"generator\" (a string)");
  const std::string name = g->get<std::string>();
  FieldReader f(d, name);
  std::shared_ptr<Mesh> mesh;
  if (name == "Box") {
    glm::vec3 size(1.0f);
    f.Read("size", size).RefuseUnknown();
    mesh = Box(size);
  } else if (name == "Plane") {
    glm::vec2 size(10.0f), segments(10.0f);
    f.Read("size", size).Read("segments", segments).RefuseUnknown();
    // The segments arrive as floats, and converting one too large for an int is undefined, so the
    // clamp comes before the cast. Fractions are cut off: 2.9 gives 2, and 0.5 gives 0, which
    // Plane raises to 1.
    auto count = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, static_cast<float>(kMaxGridSegments))); };
    mesh = Plane(size, count(segments.x), count(segments.y));
  } else if (name == "Cylinder") {
    float radius = 0.5f, height = 2.0f;
    int segments = 24;
    bool caps = true;
    f.Read("radius", radius).Read("height", height).Read("segments", segments).Read("caps", caps).RefuseUnknown();
    mesh = Cylinder(radius, height, segments, caps);
  } else if (name == "Sphere") {
    float radius = 0.5f;
    int lon = 24, lat = 16;
    f.Read("radius", radius).Read("longitudeSegments", lon).Read("latitudeSegments", lat).RefuseUnknown();
    mesh = Sphere(radius, lon, lat);
  } else if (name == "Capsule") {
    float radius = 0.5f, height = 2.0f;
    int segments = 24, rings = 8;
    f.Read("radius", radius).Read("height", height).Read("segments", segments).Read("capRings", rings).RefuseUnknown();
    mesh = Capsule(radius, height, segments, rings);
  } else if (name == "RoundedSlab") {
    glm::vec3 size(1.0f, 1.5f, 0.2f);
    float radius = 0.05f;
    int segments = 4;
    f.Read("size", size).Read("cornerRadius", radius).Read("cornerSegments", segments).RefuseUnknown();
    mesh = RoundedSlab(size, radius, segments);
  } else if (name == "GrassBlades") {
    // The defaults are the settings struct's own, so a description and a direct call start from
    // the same values.
    GrassBladesSettings s;
    f.Read("areaSize", s.areaSize)
        .Read("bladeCount", s.bladeCount)
        .Read("minHeight", s.minHeight)
        .Read("maxHeight", s.maxHeight)
        .Read("width", s.width)
        .Read("lean", s.lean)
        .Read("segments", s.segments)
        .Read("doubleSided", s.doubleSided)
        .Read("baseColor", s.baseColor)
        .Read("tipColor", s.tipColor)
        .Read("seed", s.seed)
        .RefuseUnknown();
    mesh = GrassBlades(s);
  } else {
    throw FieldError("unknown mesh generator \"" + name +
                     "\" (one of: Box, Plane, Cylinder, Sphere, Capsule, RoundedSlab, GrassBlades)");
  }
  return mesh;
}

}  // namespace Platform::MeshGen
