#pragma once
// Glyph metrics for laying text out. Headless runs use MonospaceFontMetrics, an estimate
// (every character 0.55 × the pixel size wide); the renderer installs metrics from its real
// fonts at start-up, so the lines it is handed fit what it draws.

#include <cstdint>
#include <memory>
#include <string>

namespace Platform::UI {

class FontMetrics {
 public:
  virtual ~FontMetrics() = default;
  // Horizontal advance of one code point at a pixel size.
  virtual float Advance(const std::string& font, uint32_t codepoint, float pixelSize) const = 0;
  // Distance between baselines at line spacing 1.
  virtual float LineHeight(const std::string& font, float pixelSize) const = 0;
  // From the top of a line to its baseline.
  virtual float Ascent(const std::string& font, float pixelSize) const = 0;
};

class MonospaceFontMetrics : public FontMetrics {
 public:
  static constexpr float kAdvance = 0.55f;
  static constexpr float kLineHeight = 1.2f;
  static constexpr float kAscent = 0.95f;
  float Advance(const std::string&, uint32_t, float pixelSize) const override { return kAdvance * pixelSize; }
  float LineHeight(const std::string&, float pixelSize) const override { return kLineHeight * pixelSize; }
  float Ascent(const std::string&, float pixelSize) const override { return kAscent * pixelSize; }
};

// The metrics text layout uses (process-wide; the monospace estimate until replaced).
const FontMetrics& CurrentFontMetrics();
// Replaces them; null goes back to the estimate.
void SetFontMetrics(std::shared_ptr<const FontMetrics> metrics);
// Counts the replacements, so a layout kept from before one can tell it is stale.
uint64_t FontMetricsGeneration();

}  // namespace Platform::UI
