#pragma once
// The enumerations of a grave's level data. 32-bit with fixed numbers: level and tomb
// records may store either the name or the number.

#include <cstdint>
#include <string>

#include "platform/field_codec.h"

namespace Brightwick::Casual::Yewfield {

// The tool stages of a grave. None is passed as the previous tool when a stage is the
// level's first; Finish is the marker returned when no stage is left (never a level's tool).
enum class ToolsType : int32_t {
  None = 0,
  Grinder = 1,         // grind the stone crust off the new tomb plate
  Cleaner = 2,         // spray the plate clean
  Engraver = 3,        // engrave the face
  Painter = 4,         // paint the pattern
  Vacuum = 5,          // vacuum leaves and rubbish off the grave
  Aligner = 6,         // level the grave filling
  GrassCutter = 7,     // cut the grass
  GrassFilling = 8,    // let grass grow over the grave
  CoffinDragDrop = 9,  // drag the coffin into the grave
  TombChanging = 10,   // drag the old tombstone into the shredder
  Finish = 11,
};

// Which tomb profile (old, new and restored looks) a grave uses.
enum class TombType : int32_t { Tomb1 = 0, Tomb2 = 1, Tomb3 = 2, Tomb4 = 3, Tomb5 = 4, Tomb6 = 5 };
inline constexpr int kTombTypeCount = 6;

// The three looks of a plate: stone, dirt, engraving.
enum class TombState : int32_t { Rock = 0, Dirty = 1, Engraving = 2 };

// Index into the graveyard's lists of face templates and face masks.
enum class FaceMask : int32_t { Mask1 = 0, Mask2 = 1, Mask3 = 2, Mask4 = 3, Mask5 = 4 };
// Index into the graveyard's list of pattern masks.
enum class PatternMask : int32_t { Mask1 = 0, Mask2 = 1, Mask3 = 2, Mask4 = 3, Mask5 = 4 };


}  // namespace Brightwick::Casual::Yewfield

#define YF_LEVEL_ENUM(E, V) {Brightwick::Casual::Yewfield::E::V, #V}
YEWFIELD_ENUM_NAMES(Brightwick::Casual::Yewfield::ToolsType,
                    {YF_LEVEL_ENUM(ToolsType, None), YF_LEVEL_ENUM(ToolsType, Grinder),
                     YF_LEVEL_ENUM(ToolsType, Cleaner), YF_LEVEL_ENUM(ToolsType, Engraver),
                     YF_LEVEL_ENUM(ToolsType, Painter), YF_LEVEL_ENUM(ToolsType, Vacuum),
                     YF_LEVEL_ENUM(ToolsType, Aligner), YF_LEVEL_ENUM(ToolsType, GrassCutter),
                     YF_LEVEL_ENUM(ToolsType, GrassFilling), YF_LEVEL_ENUM(ToolsType, CoffinDragDrop),
                     YF_LEVEL_ENUM(ToolsType, TombChanging), YF_LEVEL_ENUM(ToolsType, Finish)});
YEWFIELD_ENUM_NAMES(Brightwick::Casual::Yewfield::TombType,
                    {YF_LEVEL_ENUM(TombType, Tomb1), YF_LEVEL_ENUM(TombType, Tomb2), YF_LEVEL_ENUM(TombType, Tomb3),
                     YF_LEVEL_ENUM(TombType, Tomb4), YF_LEVEL_ENUM(TombType, Tomb5), YF_LEVEL_ENUM(TombType, Tomb6)});
YEWFIELD_ENUM_NAMES(Brightwick::Casual::Yewfield::TombState,
                    {YF_LEVEL_ENUM(TombState, Rock), YF_LEVEL_ENUM(TombState, Dirty),
                     YF_LEVEL_ENUM(TombState, Engraving)});
YEWFIELD_ENUM_NAMES(Brightwick::Casual::Yewfield::FaceMask,
                    {YF_LEVEL_ENUM(FaceMask, Mask1), YF_LEVEL_ENUM(FaceMask, Mask2), YF_LEVEL_ENUM(FaceMask, Mask3),
                     YF_LEVEL_ENUM(FaceMask, Mask4), YF_LEVEL_ENUM(FaceMask, Mask5)});
YEWFIELD_ENUM_NAMES(Brightwick::Casual::Yewfield::PatternMask,
                    {YF_LEVEL_ENUM(PatternMask, Mask1), YF_LEVEL_ENUM(PatternMask, Mask2),
                     YF_LEVEL_ENUM(PatternMask, Mask3), YF_LEVEL_ENUM(PatternMask, Mask4),
                     YF_LEVEL_ENUM(PatternMask, Mask5)});
#undef YF_LEVEL_ENUM
