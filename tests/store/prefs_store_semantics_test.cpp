// One table of store behaviours, run against every PrefsStore; the file store also checks
// every case again after closing and reopening its file.

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <functional>
#include <limits>

#include "platform/log.h"
#include "platform/store/memory_prefs_store.h"
#include "platform/store/sqlite_prefs_store.h"
#include "store/store_test_support.h"

namespace Platform {
namespace {

namespace fs = std::filesystem;
using Testing::ScratchDir;

// The file name is fixed, so a second call with the same folder reopens the same data. The memory
// branch ignores the folder and starts empty each time, which is why only the file store can be
// checked after reopening.
template <typename Store>
std::unique_ptr<PrefsStore> MakeStore(const fs::path& dir) {
  if constexpr (std::is_same_v<Store, SqlitePrefsStore>) {
    fs::create_directories(dir);
    return SqlitePrefsStore::Open(dir / "prefs.db");
  } else {
    return std::make_unique<MemoryPrefsStore>();
  }
}

// Floats compare by bits, so NaN equals NaN and -0 differs from +0.
bool Same(const std::optional<PrefValue>& a, const std::optional<PrefValue>& b) {
  if (a.has_value() != b.has_value()) return false;
  if (!a) return true;
  if (a->Type() == PrefType::Float && b->Type() == PrefType::Float) {
    // Plain == would fail NaN against itself and accept -0.0f for 0.0f, hiding a lost sign.
    return std::bit_cast<uint32_t>(std::get<float>(a->value)) == std::bit_cast<uint32_t>(std::get<float>(b->value));
  }
  return *a == *b;
}

// Serves failure messages only. Floats print with six decimals, so FLT_TRUE_MIN and 0 both show as
// 0.000000 although Same tells them apart.
std::string Show(const std::optional<PrefValue>& v) {
  if (!v) return "none";
  switch (v->Type()) {
    case PrefType::Int: return "int " + std::to_string(std::get<int>(v->value));
    case PrefType::Float: return "float " + std::to_string(std::get<float>(v->value));
    case PrefType::String: return "string \"" + std::get<std::string>(v->value) + "\"";
  }
  return "?";
}

// No case stores any of these three defaults, so a getter that returns one can't be mistaken for a
// getter that found a value.
constexpr int kIntDefault = -7;
constexpr float kFloatDefault = -7.5f;
constexpr const char* kStringDefault = "(default)";

// Reads the key every way and checks each getter returns the value or, for any other type
// or a missing key, the caller's default.
void ExpectReads(const PrefsStore& store, const std::string& key, const std::optional<PrefValue>& expected) {
  SCOPED_TRACE("key \"" + key + "\"");
  const std::optional<PrefValue> got = store.Get(key);
  EXPECT_TRUE(Same(got, expected)) << "got " << Show(got) << ", expected " << Show(expected);
  EXPECT_EQ(store.HasKey(key), expected.has_value());
  // At most one of the three flags is true, and none for a missing key. For an expected int 42,
  // GetInt must give 42 while GetFloat gives -7.5 and GetString gives "(default)".
  const bool isInt = expected && expected->Type() == PrefType::Int;
  const bool isFloat = expected && expected->Type() == PrefType::Float;
  const bool isString = expected && expected->Type() == PrefType::String;
  EXPECT_EQ(store.GetInt(key, kIntDefault), isInt ? std::get<int>(expected->value) : kIntDefault);
  EXPECT_EQ(std::bit_cast<uint32_t>(store.GetFloat(key, kFloatDefault)),
            std::bit_cast<uint32_t>(isFloat ? std::get<float>(expected->value) : kFloatDefault));
  EXPECT_EQ(store.GetString(key, kStringDefault), isString ? std::get<std::string>(expected->value) : kStringDefault);
}

struct Expect {
  std::string key;
  std::optional<PrefValue> value;
};

// One scenario: act runs on an empty store, then each listed key is read back. An entry with
// nullopt demands that the key is absent.
struct Case {
  const char* name;
  std::function<bool(PrefsStore&)> act;  // true when every write reported success
  std::vector<Expect> expect;
};

// A store that pasted keys into its SQL text would end the literal at the quote and run the DROP.
const std::string kSqlKey = "a'); DROP TABLE prefs;--";
const std::string kUnicodeKey = "Grab 墓 Grävé 🪦";

const std::vector<Case>& Cases() {
  // Built once and shared by both store types, so an act must keep no state of its own between
  // runs.
  static const std::vector<Case> cases = {
      {"MissingKeyReadsDefaults", [](PrefsStore&) { return true; }, {{"coins", std::nullopt}}},
      {"IntRoundTrips", [](PrefsStore& s) { return s.SetInt("coins", 42); }, {{"coins", PrefValue{42}}}},
      {"IntExtremesRoundTrip",
       [](PrefsStore& s) {
         // The && chain stops at the first write that reports failure, so act returns true only
         // when all of them succeeded.
         return s.SetInt("min", std::numeric_limits<int>::min()) && s.SetInt("max", std::numeric_limits<int>::max());
       },
       {{"min", PrefValue{std::numeric_limits<int>::min()}}, {"max", PrefValue{std::numeric_limits<int>::max()}}}},
      {"FloatRoundTripsBitExact",
       [](PrefsStore& s) {
         // 0.1f has no exact binary form and FLT_TRUE_MIN is the smallest denormal, so a detour
         // through rounded decimal text or a flush to zero would change the bits.
         return s.SetFloat("tenth", 0.1f) && s.SetFloat("negzero", -0.0f) && s.SetFloat("max", FLT_MAX) &&
                s.SetFloat("tiny", FLT_TRUE_MIN);
       },
       {{"tenth", PrefValue{0.1f}}, {"negzero", PrefValue{-0.0f}}, {"max", PrefValue{FLT_MAX}},
        {"tiny", PrefValue{FLT_TRUE_MIN}}}},
      {"FloatInfinityAndNaNRoundTrip",
       [](PrefsStore& s) {
         // SQLite turns a NaN bound as a double into NULL, so a file store that took NULL for a
         // missing or broken value would fail here.
         return s.SetFloat("inf", INFINITY) && s.SetFloat("-inf", -INFINITY) &&
                s.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
       },
       {{"inf", PrefValue{INFINITY}}, {"-inf", PrefValue{-INFINITY}},
        {"nan", PrefValue{std::numeric_limits<float>::quiet_NaN()}}}},
      {"StringRoundTrips", [](PrefsStore& s) { return s.SetString("cskin", "skin_3"); },
       {{"cskin", PrefValue{std::string("skin_3")}}}},
      {"EmptyStringIsAValueNotAMissingKey", [](PrefsStore& s) { return s.SetString("cohort", ""); },
       {{"cohort", PrefValue{std::string()}}}},
      {"LongStringRoundTrips", [](PrefsStore& s) { return s.SetString("skins", std::string(100000, 'x')); },
       {{"skins", PrefValue{std::string(100000, 'x')}}}},
      {"EmptyKeyIsAKeyLikeAnyOther", [](PrefsStore& s) { return s.SetInt(std::string_view(), 5); },
       {{"", PrefValue{5}}, {"coins", std::nullopt}}},
      {"KeysAreCaseSensitive", [](PrefsStore& s) { return s.SetInt("Coins", 1); },
       {{"Coins", PrefValue{1}}, {"coins", std::nullopt}}},
      {"UnicodeKeyAndValueRoundTrip", [](PrefsStore& s) { return s.SetString(kUnicodeKey, "✓ restauré"); },
       {{kUnicodeKey, PrefValue{std::string("✓ restauré")}}}},
      {"SqlLookingKeyAndValueAreStoredLiterally",
       [](PrefsStore& s) {
         // Read as a LIKE pattern, "a%_" would match "aXY"; expecting "aXY" to be missing shows
         // that keys are compared literally.
         return s.SetInt("other", 1) && s.SetString(kSqlKey, "x'); DELETE FROM prefs;--") && s.SetInt("a%_", 2);
       },
       {{kSqlKey, PrefValue{std::string("x'); DELETE FROM prefs;--")}},
        {"other", PrefValue{1}},
        {"a%_", PrefValue{2}},
        {"a", std::nullopt},
        {"aXY", std::nullopt}}},
      {"OverwriteKeepsLatest", [](PrefsStore& s) { return s.SetInt("clevel", 1) && s.SetInt("clevel", 2); },
       {{"clevel", PrefValue{2}}}},
      {"OverwriteWithOtherTypeReplacesType",
       [](PrefsStore& s) { return s.SetInt("cday", 3) && s.SetFloat("cday", 1.5f) && s.SetString("cday", "x"); },
       {{"cday", PrefValue{std::string("x")}}}},
      {"DeleteKeyRemovesOnlyThatKey",
       [](PrefsStore& s) { return s.SetInt("a", 1) && s.SetInt("b", 2) && s.DeleteKey("b"); },
       {{"a", PrefValue{1}}, {"b", std::nullopt}}},
      {"DeletingMissingKeyChangesNothing", [](PrefsStore& s) { return s.SetInt("a", 1) && s.DeleteKey("zz"); },
       {{"a", PrefValue{1}}, {"zz", std::nullopt}}},
      {"SetAfterDeleteStoresAgain",
       [](PrefsStore& s) { return s.SetInt("a", 1) && s.DeleteKey("a") && s.SetFloat("a", 2.f); },
       {{"a", PrefValue{2.f}}}},
      {"DeleteAllRemovesEverything",
       [](PrefsStore& s) {
         // One key of each type, so that a delete limited to some types would leave something
         // behind.
         return s.SetInt("a", 1) && s.SetString("b", "x") && s.SetFloat("c", 1.f) && s.DeleteAll();
       },
       {{"a", std::nullopt}, {"b", std::nullopt}, {"c", std::nullopt}}},
  };
  return cases;
}

template <typename Store>
class PrefsStoreSemantics : public ::testing::Test {};

using StoreTypes = ::testing::Types<MemoryPrefsStore, SqlitePrefsStore>;
// Each TYPED_TEST below runs once per listed type, with TypeParam naming the store. A further
// PrefsStore needs an entry in StoreTypes and a branch in MakeStore.
TYPED_TEST_SUITE(PrefsStoreSemantics, StoreTypes);

TYPED_TEST(PrefsStoreSemantics, EveryCaseReadsBackAsWrittenWithDefaultsForOtherTypes) {
  ScratchDir scratch;
  LogCapture log;
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    // A folder for each case keeps the keys of one file store out of the next, since many cases
    // reuse names such as "a" and "coins".
    const fs::path dir = scratch.Path() / c.name;
    {
      // The block closes this store before the file is opened again below, so the second round of
      // reads can't lean on the first connection.
      std::unique_ptr<PrefsStore> store = MakeStore<TypeParam>(dir);
      ASSERT_TRUE(store);
      EXPECT_TRUE(c.act(*store));
      for (const Expect& e : c.expect) ExpectReads(*store, e.key, e.value);
    }
    if constexpr (std::is_same_v<TypeParam, SqlitePrefsStore>) {
      SCOPED_TRACE("after reopening the file");
      std::unique_ptr<PrefsStore> reopened = MakeStore<TypeParam>(dir);
      ASSERT_TRUE(reopened);
      for (const Expect& e : c.expect) ExpectReads(*reopened, e.key, e.value);
    }
  }
  // The capture spans all cases, including the reads through getters of another type: a type
  // mismatch or a missing key is ordinary and must not be logged.
  EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}

TYPED_TEST(PrefsStoreSemantics, KeysAreSortedBytewiseAndForgetDeletedOnes) {
  ScratchDir scratch;
  std::unique_ptr<PrefsStore> store = MakeStore<TypeParam>(scratch.Path());
  ASSERT_TRUE(store);
  EXPECT_TRUE(store->Keys().empty());
  // Sorted by bytes these become "", the "Grab" key, "Music", the SQL key, "coins", "coins2",
  // "sound", "é": capitals come before small letters, a prefix before its extension, and the UTF-8
  // lead byte of "é" after all ASCII.
  std::vector<std::string> keys = {"sound", kUnicodeKey, "Music", "coins", kSqlKey, "", "coins2", "é"};
  for (const std::string& key : keys) store->SetInt(key, 1);
  // Changes both value and type of an existing key; Keys must still list it once.
  store->SetString("coins", "overwritten, still one key");
  store->SetInt("gone", 1);
  store->DeleteKey("gone");
  std::sort(keys.begin(), keys.end());
  EXPECT_EQ(store->Keys(), keys);
  store->DeleteAll();
  EXPECT_TRUE(store->Keys().empty());
}

}  // namespace
}  // namespace Platform
