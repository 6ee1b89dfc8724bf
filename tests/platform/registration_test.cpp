#include <gtest/gtest.h>

#include <string>

#include "platform/engine.h"
#include "platform/type_registry.h"

namespace Platform {
namespace {

// Two unrelated component types a careless copy could register under one name.
class RegisteredFirst : public Component {
 public:
  float speed = 0;
};
class RegisteredSecond : public Component {
 public:
  std::string label;
};

TEST(TypeRegistration, NameTakenByAnotherTypeOrTypeUnderASecondNameIsRefusedNamingBoth) {
  TypeRegistry registry;
  TypeInfo& first = registry.Add("Spinner", typeid(RegisteredFirst));
  first.fields["Speed"] = FieldInfo{"Speed", {}, {}};

  struct Case {
    const char* name;
    std::type_index type;
    std::vector<std::string> message;  // every part must appear
  };
  const Case refused[] = {
      {"Spinner", typeid(RegisteredSecond), {"\"Spinner\"", "RegisteredFirst", "RegisteredSecond"}},
      {"Rotor", typeid(RegisteredFirst), {"RegisteredFirst", "\"Spinner\"", "\"Rotor\""}},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.name);
    try {
      registry.Add(c.name, c.type);
      ADD_FAILURE() << "registration was accepted";
    } catch (const TypeRegistrationError& e) {
      for (const std::string& part : c.message) EXPECT_NE(std::string(e.what()).find(part), std::string::npos) << e.what();
    }
  }

  // The first registration is untouched: its slot still describes its own class.
  const TypeInfo* spinner = registry.Find("Spinner");
  ASSERT_TRUE(spinner);
  EXPECT_EQ(spinner->type, std::type_index(typeid(RegisteredFirst)));
  EXPECT_TRUE(spinner->FindField("Speed"));
  EXPECT_EQ(registry.Find(std::type_index(typeid(RegisteredSecond))), nullptr);
  EXPECT_EQ(registry.Find("Rotor"), nullptr);
  // The same type under the same name again is the same registration.
  EXPECT_EQ(&registry.Add("Spinner", typeid(RegisteredFirst)), spinner);
}

void NoFields(TypeBuilder<RegisteredSecond>&) {}

TEST(TypeRegistrationDeathTest, StaticRegistrationUnderATakenNameStopsTheProgramNamingBothTypes) {
  TypeRegistry registry;
  registry.Add("Spinner", typeid(RegisteredFirst));
  EXPECT_EXIT((detail::Registrar<RegisteredSecond, void>(registry, "Spinner", &NoFields)), testing::ExitedWithCode(70),
              "fatal: component name \"Spinner\" is registered twice: by .*RegisteredFirst and by .*RegisteredSecond");
}

}  // namespace
}  // namespace Platform
