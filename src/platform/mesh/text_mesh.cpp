/*
 * Registers the text component's members as template fields; the quoted keys are what templates
 * must spell.
 */
#include "platform/mesh/text_mesh.h"

#include "platform/type_registry.h"

namespace Platform {

YEWFIELD_REGISTER_COMPONENT(TextMesh) {
  type.Field("text", &TextMesh::text, FieldBounds::Text());
  type.Field("font", &TextMesh::font);
  // Zero has to stay in range, as it selects the font's default size.
  type.Field("fontSize", &TextMesh::fontSize, FieldBounds::Range(0, 1000));
  type.Field("characterSize", &TextMesh::characterSize, FieldBounds::AtLeast(0));
  type.Field("lineSpacing", &TextMesh::lineSpacing);
  type.Field("color", &TextMesh::color);
  type.Field("anchor", &TextMesh::anchor);
  type.Field("alignment", &TextMesh::alignment);
  type.Field("richText", &TextMesh::richText);
}

}  // namespace Platform
