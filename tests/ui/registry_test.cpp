/*
 * Checks the path from template data to live widgets: types found by name, fields set from JSON,
 * and events wired to methods named in the JSON. The Set helper looks up a component's type and
 * field and runs the field's setter with a context that resolves object references on the spot.
 * Tests therefore read the widget right after Set, but an object named by a reference has to exist
 * under the canvas before the call. Errors in the data surface as FieldError.
 */
#include <map>

#include "platform/log.h"
#include "platform/type_registry.h"
#include "ui_fixture.h"

namespace Platform::UI {
namespace {

using testing::UIFixture;

// Resolves "@path" against a root object at once, as the template loader does afterwards.
class ImmediateContext : public FieldContext {
 public:
  explicit ImmediateContext(SceneObject& root) : _root(root) {}
  // Calls assign before returning, so the reference is bound by the time the field's setter ends.
  // An unknown path throws first and assign is not run.
  void DeferReference(const std::string& path, std::function<void(SceneObject&)> assign) override {
    SceneObject* target = _root.Find(path);
    if (!target) throw FieldError("no object at " + path);
    assign(*target);
  }

 private:
  SceneObject& _root;
};

class Listener : public Component {
 public:
  int starts = 0;
  // Starts at -1 so that a call with level 0 could be told from no call.
  int lastLevel = -1;
  void StartGame() { ++starts; }
  void Select(int level) { lastLevel = level; }
};
// Wiring looks methods up by these strings, so a method left out here could not be the target of a
// listener.
YEWFIELD_REGISTER_COMPONENT(Listener) {
  type.Method("StartGame", &Listener::StartGame);
  type.Method("Select", &Listener::Select);
}

class Registry : public UIFixture {
 protected:
  // The ASSERT checks return from this helper alone: the calling test goes on with the field
  // unset, though it is marked failed. A FieldError from the setter passes through to the caller,
  // which the tests for bad values depend on.
  void Set(Component& c, const std::string& field, const nlohmann::json& value) {
    const TypeInfo* type = TypeRegistry::Instance().TypeOf(c);
    ASSERT_NE(type, nullptr);
    const FieldInfo* info = type->FindField(field);
    ASSERT_NE(info, nullptr) << field;
    ImmediateContext ctx(canvasObject);
    info->set(c, value, ctx);
  }
};

TEST_F(Registry, EveryWidgetIsMadeByNameWithItsDesignerFields) {
  // Each list is a minimum, since a type may have further fields. RectMask has none listed, so
  // just its creation is checked.
  const std::map<std::string, std::vector<std::string>> expected = {
      {"RectTransform", {"anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta"}},
      {"Canvas", {"referenceResolution", "matchWidthOrHeight", "sortOrder", "uiScaleMode"}},
      {"CanvasGroup", {"alpha", "interactable", "blocksRaycasts", "ignoreParentGroups"}},
      {"RectMask", {}},
      {"Image", {"sprite", "color", "raycastTarget", "type", "fillMethod", "fillAmount", "fillOrigin"}},
      {"Text", {"text", "fontSize", "color", "alignment", "resizeTextForBestFit"}},
      {"Button", {"interactable", "targetGraphic", "onClick", "onPointerDown", "onPointerUp"}},
      {"Slider", {"value", "minValue", "maxValue", "wholeNumbers", "fillRect", "handleRect", "onValueChanged"}},
      {"Toggle", {"isOn", "graphic", "onValueChanged"}},
      {"PagedScrollView", {"content", "startPage", "swipeThreshold", "onPageChanged"}},
      {"DynamicJoystick", {"handleRange", "deadZone", "background", "handle"}},
      {"CollectingEffect", {"count", "spreadDelay", "flyDelay", "flyDuration", "target", "onCompleted"}},
  };
  for (const auto& [name, fields] : expected) {
    const TypeInfo* type = TypeRegistry::Instance().Find(name);
    ASSERT_NE(type, nullptr) << name;
    EXPECT_TRUE(type->create) << name << " can be made from a template";
    for (const std::string& f : fields) EXPECT_NE(type->FindField(f), nullptr) << name << "." << f;
  }
  // Graphic is registered but has an empty create, so a template cannot name it as a component.
  EXPECT_FALSE(TypeRegistry::Instance().Find("Graphic")->create) << "only its kinds are made";
}

TEST_F(Registry, TemplateFieldsReachTheWidget) {
  SceneObject& o = Element("Fill");
  Image& image = AddImage(o);
  Set(image, "type", "Filled");
  Set(image, "fillMethod", "Radial360");
  Set(image, "fillAmount", 0.4);
  // Three numbers are enough for a colour: alpha is filled in as 1, as the comparison below
  // expects.
  Set(image, "color", nlohmann::json::array({1, 0, 0}));
  EXPECT_EQ(image.type, ImageType::Filled);
  EXPECT_EQ(image.fillMethod, FillMethod::Radial360);
  EXPECT_FLOAT_EQ(image.fillAmount, 0.4f);
  EXPECT_EQ(image.color, glm::vec4(1, 0, 0, 1));
  EXPECT_THROW(Set(image, "fillMethod", "Diagonal"), FieldError);
}

TEST_F(Registry, WiredClickCallsTheTargetsMethodByName) {
  // The object sits directly under the canvas, the root that "@Gui" is searched from.
  SceneObject& gui = SceneObject::Create("Gui", canvasObject);
  Listener& listener = gui.AddComponent<Listener>();
  SceneObject& o = Element("Play");
  ClickCounter counter;
  Button& button = MakeButton(o, counter);
  // One event takes several listeners, and each may differ in form: the first calls a method
  // without parameters, the second passes 3 to an int parameter.
  Set(button, "onClick",
      nlohmann::json::parse(R"([{"target": "@Gui", "method": "StartGame"},
                                {"target": "@Gui", "method": "Select", "argument": 3}])"));
  Tap(CentreOf(o));
  EXPECT_EQ(listener.starts, 1);
  EXPECT_EQ(listener.lastLevel, 3);
  EXPECT_EQ(counter.clicks, 1) << "run-time listeners still hear it";
}

TEST_F(Registry, BadListenerWiringNamesWhatIsWrong) {
  SceneObject::Create("Gui", canvasObject).AddComponent<Listener>();
  ClickCounter counter;
  Button& button = MakeButton(Element("Play"), counter);
  struct Case {
    const char* json;
    const char* message;
  };
  // In order: an object in place of a list, an entry without a method, a target without the
  // leading @, and a method that no component on the target has. Each message is a part of the
  // error text, not the whole.
  const Case cases[] = {
      {R"({"target": "@Gui"})", "a list of listeners"},
      {R"([{"target": "@Gui"}])", "listener 0"},
      {R"([{"target": "Gui", "method": "StartGame"}])", "\"@path\""},
      {R"([{"target": "@Gui", "method": "Nope"}])", "no component of 'Gui' has a method \"Nope\""},
  };
  for (const Case& c : cases) {
    try {
      Set(button, "onClick", nlohmann::json::parse(c.json));
      // Reached just when Set returns without throwing. It records the failure and lets the
      // remaining cases run.
      ADD_FAILURE() << "accepted " << c.json;
    } catch (const FieldError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
  // A rejected list leaves nothing behind, and the counter's run-time listeners from MakeButton
  // are not counted as persistent ones.
  EXPECT_TRUE(button.onClick.PersistentListeners().empty());
}

}  // namespace
}  // namespace Platform::UI
