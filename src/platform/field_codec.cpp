/*
 * Words the FieldErrors that the codecs and bounds checks of the header throw, and counts
 * characters for the length limit. Numbers and JSON values are turned into short text first, then
 * joined with what was expected or allowed. The throwing functions do not return, so a codec that
 * calls one needs no code after it.
 */
#include "platform/field_codec.h"

#include <cmath>
#include <cstdio>

namespace Platform {

std::string JsonTypeName(const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::boolean: return "a boolean";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned: return "an integer";
    case nlohmann::json::value_t::number_float: return "a number";
    case nlohmann::json::value_t::string: return "a string";
    case nlohmann::json::value_t::array: return "an array";
    case nlohmann::json::value_t::object: return "an object";
    default: return "an unknown value";
  }
}

namespace detail {
std::string NumberText(double v) {
  char buffer[32];
  // Whole numbers as written ("2147483647"); others short ("1e+308", "0.3"), never 300 digits.
  if (std::trunc(v) == v && std::fabs(v) < 1e15) std::snprintf(buffer, sizeof buffer, "%.0f", v);
  else std::snprintf(buffer, sizeof buffer, "%.7g", v);
  return buffer;
}

std::string ShortNumber(const nlohmann::json& v) {
  // Only floats go through a double; integers are dumped digit by digit, since a double would
  // round large 64-bit ones such as 9007199254740993.
  if (v.is_number_float()) return NumberText(v.get<double>());
  std::string shown = v.dump();
  if (shown.size() > 40) shown = shown.substr(0, 37) + "...";
  return shown;
}

void ThrowOutOfRange(const nlohmann::json& v, const std::string& range) {
  throw FieldError("the number " + ShortNumber(v) + " is out of range (" + range + ")");
}

void ThrowOutOfBounds(double value, const FieldBounds& b) {
  std::string range;
  // An infinite side was not declared, so only the finite one is shown.
  if (std::isinf(b.max)) range = "at least " + NumberText(b.min);
  else if (std::isinf(b.min)) range = "at most " + NumberText(b.max);
  else range = NumberText(b.min) + ".." + NumberText(b.max);
  throw FieldError(NumberText(value) + " is out of bounds for this field (" + range + ")");
}

void ThrowTooLong(size_t length, size_t limit, const char* unit) {
  throw FieldError("has " + std::to_string(length) + " " + unit + "; the limit is " + std::to_string(limit));
}

size_t Utf8Length(const std::string& text) {
  size_t n = 0;
  // Continuation bytes have the form 10xxxxxx and are skipped. "é" is C3 A9: C3 counts, A9 masks
  // to 80 and does not, giving 1.
  for (unsigned char c : text) n += (c & 0xC0) != 0x80;
  return n;
}

void ThrowExpected(const char* expected, const nlohmann::json& got) {
  std::string shown = got.dump();
  if (shown.size() > 40) shown = shown.substr(0, 37) + "...";
  throw FieldError(std::string("expected ") + expected + ", got " + JsonTypeName(got) + " " + shown);
}
}  // namespace detail

}  // namespace Platform
