/*
 * Keeps one process-wide metrics object in a function-local static, built on first use, and a
 * counter that moves on every SetFontMetrics call, including one that passes null.
 */
#include "platform/ui/font_metrics.h"

namespace Platform::UI {

namespace {
std::shared_ptr<const FontMetrics>& Installed() {
  static std::shared_ptr<const FontMetrics> metrics = std::make_shared<MonospaceFontMetrics>();
  return metrics;
}
uint64_t generation = 0;
}  // namespace

const FontMetrics& CurrentFontMetrics() { return *Installed(); }

void SetFontMetrics(std::shared_ptr<const FontMetrics> metrics) {
  Installed() = metrics ? std::move(metrics) : std::make_shared<MonospaceFontMetrics>();
  ++generation;
}

uint64_t FontMetricsGeneration() { return generation; }

}  // namespace Platform::UI
