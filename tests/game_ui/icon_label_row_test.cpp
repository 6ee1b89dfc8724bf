// The win window's "REWARD: n" line: coin and text centred as one group for short and long
// rewards, with the coin its gap before the text (headless glyph metrics; 1 canvas unit = 1 px).
#include "gui_world.h"

#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/icon_label_row.h"

namespace gui_test {
namespace {

TEST(RewardLine, CoinAndTextStayCentredWhateverTheRewardsLength) {
  const char* lines[] = {"Panel/Reward", "Panel/Both/Reward"};
  const char* texts[] = {"REWARD: 9", "REWARD: 45", "REWARD: 1500", "REWARD: 123456789012"};
  GuiWorld world;
  ASSERT_NE(world.gui, nullptr);
  for (const char* line : lines) {
    const std::string path = std::string("WinWindow/") + line;
    SceneObject& row = world.Find(path);
    // Shown with every parent, as the window shows it.
    for (Platform::Transform* t = &row.transform(); t; t = t->parent()) t->gameObject().SetActive(true);
    auto* arrange = row.GetComponent<IconLabelRow>();
    ASSERT_NE(arrange, nullptr) << path;
    auto* label = world.Find(path + "/Text").GetComponent<Platform::UI::Text>();
    auto* coin = world.Find(path + "/Coin").GetComponent<Platform::UI::RectTransform>();
    auto* text = world.Find(path + "/Text").GetComponent<Platform::UI::RectTransform>();
    const float rowCentre = row.GetComponent<Platform::UI::RectTransform>()->ScreenRect().center().x;
    for (const char* value : texts) {
      label->text = value;
      world.Tick();
      const float width = arrange->LabelWidth();
      EXPECT_GT(width, 0) << path << " " << value;
      const Platform::UI::Rect coinRect = coin->ScreenRect();
      const float textStart = text->ScreenRect().min.x;
      EXPECT_NEAR(textStart - coinRect.max.x, arrange->Gap, 0.5f) << path << " " << value;
      EXPECT_NEAR(0.5f * (coinRect.min.x + textStart + width), rowCentre, 0.5f) << path << " " << value;
      EXPECT_LE(width, text->ScreenRect().width() + 0.5f) << path << " " << value;
    }
  }
}

}  // namespace
}  // namespace gui_test
