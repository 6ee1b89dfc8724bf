// The UI pass through the real window: button colours and labels, full-screen fades over
// the 3D scene, clip rects, fills, sprites from resources and the library, and batching.

#include <stb/stb_image_write.h>

#include "platform/mesh/material_library.h"
#include "platform/resources/resources.h"
#include "platform/sdl/gl_renderer.h"
#include "platform/ui/rect_mask.h"
#include "render/render_fixture.h"

namespace Platform::testing {
namespace {

using UiRender = RenderFixture;

// Checks three things in one frame: a plain swatch, the button's own fill with its edge, and text
// drawn over that fill.
TEST_F(UiRender, ButtonFillsItsRectInItsColourAndItsLabelDrawsOnIt) {
  MakeCamera();
  SceneObject& canvas = MakeCanvas();
  SceneObject& button = Element("Button", canvas, {0, -100}, {200, 80});
  AddImage(button, {0.9f, 0.3f, 0.1f, 1});
  SceneObject& label = Element("Label", button, {0, 0}, {200, 80});
  AddText(label, "PLAY", 40, {1, 1, 1, 1});
  SceneObject& swatch = Element("Swatch", canvas, {0, 100}, {60, 60});
  AddImage(swatch, {0.2f, 0.8f, 0.4f, 1});
  Picture frame = Render();

  // Colours are floats from 0 to 1 and the frame holds bytes, so each channel is scaled by 255 and
  // rounded: 0.2, 0.8, 0.4 give 51, 204, 102, and the button's 0.9, 0.3, 0.1 give 229.5, 76.5,
  // 25.5, hence 230, 77, 26.
  EXPECT_TRUE(Near(frame.At(RectOf(swatch).center()), {51, 204, 102}));
  UI::Rect r = RectOf(button);
  EXPECT_TRUE(Near(frame.At(r.min + glm::vec2(4, 4)), {230, 77, 26}));    // a corner the label leaves free
  EXPECT_TRUE(Near(frame.At(r.min - glm::vec2(4, 4)), Bytes(kBackground)));  // just outside
  glm::ivec2 lo(r.min), hi(r.max);
  // Counts pixels within 10 of white inside the button's rect. The button's orange is far from
  // that, so the text has to supply them; the loose bound leaves the exact glyph shapes open.
  EXPECT_GT(frame.Count(lo, hi, {255, 255, 255}, 10), 100);  // the label's glyphs
}

TEST_F(UiRender, FullScreenFadeDarkensTheSceneAndTheUiBeneathIt) {
  MakeCamera({0, 0, -3});
  MakeMesh("Quad", Quad(), Unlit({1, 1, 1, 1}));
  SceneObject& canvas = MakeCanvas(0);
  SceneObject& panel = Element("Panel", canvas, {0, 150}, {100, 60});
  AddImage(panel, {0, 1, 0, 1});
  // The fade has a canvas of its own, made with 10 against the panel canvas's 0, so that it draws
  // after the panel and dims it too.
  SceneObject& overlay = MakeCanvas(10);
  SceneObject& fade = Element("Fade", overlay, {0, 0}, {0, 0});
  // The element is made with no size of its own; stretching ties it to its parent's rect. The
  // sample at (2, 2) would miss the fade if it stopped short of the corner.
  fade.GetComponent<UI::RectTransform>()->Stretch();
  // Black at alpha 0.5 keeps half of what lies beneath: the white quad's 255 becomes 127.5, read
  // as 128, and so does the panel's green.
  AddImage(fade, {0, 0, 0, 0.5f});
  Picture frame = Render();

  EXPECT_TRUE(Near(frame.At(2, 2), Bytes(kBackground * 0.5f), 2));
  EXPECT_TRUE(Near(frame.At(Screen({0, 0, 0})), {128, 128, 128}, 2));
  EXPECT_TRUE(Near(frame.At(RectOf(panel).center()), {0, 128, 0}, 2));
}

TEST_F(UiRender, MaskClipsItsChildrenToItsRect) {
  MakeCamera();
  SceneObject& canvas = MakeCanvas();
  SceneObject& window = Element("Window", canvas, {0, 0}, {100, 100});
  window.AddComponent<UI::RectMask>();
  // The content reaches 80 units past the window on each side, (260 - 100) / 2, so without the
  // mask the two samples just outside the window's corners would be red.
  SceneObject& content = Element("Content", window, {0, 0}, {260, 260});
  AddImage(content, {1, 0, 0, 1});
  Picture frame = Render();
  UI::Rect r = RectOf(window);
  EXPECT_TRUE(Near(frame.At(r.center()), {255, 0, 0}));
  EXPECT_TRUE(Near(frame.At(r.max + glm::vec2(10, 10)), Bytes(kBackground)));
  EXPECT_TRUE(Near(frame.At(r.min - glm::vec2(10, 10)), Bytes(kBackground)));
}

TEST_F(UiRender, FilledImageShowsOnlyItsFilledPart) {
  MakeCamera();
  SceneObject& canvas = MakeCanvas();
  SceneObject& bar = Element("Bar", canvas, {0, 0}, {200, 40});
  UI::Image& image = AddImage(bar, {1, 1, 0, 1});
  image.type = UI::ImageType::Filled;
  image.fillMethod = UI::FillMethod::Horizontal;
  image.fillAmount = 0.5f;
  Picture frame = Render();
  UI::Rect r = RectOf(bar);
  float y = r.center().y;
  // The fill grows from the left edge. At 0.5 it ends in the middle of the bar, so a quarter of
  // the way along is filled and three quarters is not.
  EXPECT_TRUE(Near(frame.At(glm::vec2(r.min.x + 0.25f * r.width(), y)), {255, 255, 0}));
  EXPECT_TRUE(Near(frame.At(glm::vec2(r.min.x + 0.75f * r.width(), y)), Bytes(kBackground)));
}

TEST_F(UiRender, SpritesComeFromTheLibraryOrFromPicturesUnderResources) {
  // A 2 x 1 picture: red on the left, blue on the right.
  std::filesystem::path root = dir() / "data";
  std::filesystem::create_directories(root / "resources" / "sprites");
  // One row of two RGBA pixels, which makes the row stride passed to the writer 2 * 4 = 8 bytes.
  const unsigned char pixels[] = {255, 0, 0, 255, 0, 0, 255, 255};
  ASSERT_TRUE(stbi_write_png((root / "resources" / "sprites" / "halves.png").string().c_str(), 2, 1, 4, pixels, 8));
  // The resource root is shared beyond this test, so the old one is kept and put back once the
  // frame is drawn. A failed picture write returns above, before the root has changed.
  std::filesystem::path previousRoot = Resources::Root();
  Resources::SetRoot(root);

  auto library = std::make_shared<Texture2D>(1, 1, glm::u8vec4(0, 255, 0, 255));
  engine.System<MaterialLibrary>().RegisterTexture("green", library);

  MakeCamera();
  SceneObject& canvas = MakeCanvas();
  SceneObject& picture = Element("Picture", canvas, {0, 60}, {200, 60});
  AddImage(picture, {1, 1, 1, 1}, "sprites/halves");
  SceneObject& tinted = Element("Tinted", canvas, {0, -60}, {200, 60});
  // The image colour multiplies the sprite: green 255 * 0.5 is 127.5, read as 128, while red and
  // blue stay 0.
  AddImage(tinted, {0.5f, 0.5f, 0.5f, 1}, "green");
  Picture frame = Render();
  Resources::SetRoot(previousRoot);

  UI::Rect p = RectOf(picture);
  // A quarter and three quarters along are the centres of the two texels, where even a smoothly
  // filtered picture shows its pure colours.
  EXPECT_TRUE(Near(frame.At(glm::vec2(p.min.x + 0.25f * p.width(), p.center().y)), {255, 0, 0}));
  EXPECT_TRUE(Near(frame.At(glm::vec2(p.min.x + 0.75f * p.width(), p.center().y)), {0, 0, 255}));
  EXPECT_TRUE(Near(frame.At(RectOf(tinted).center()), {0, 128, 0}));
}

// The batching itself, on a renderer of the test's own in the window's context.
TEST_F(UiRender, PlainImagesAndLabelsShareOneDrawCallAndASpriteSplitsIt) {
  GlRenderer renderer;
  ASSERT_TRUE(renderer.Init());
  engine.System<MaterialLibrary>().RegisterTexture("dot", std::make_shared<Texture2D>(2, 2));
  MakeCamera();
  SceneObject& canvas = MakeCanvas();
  // Ten columns by ten rows. Each cell adds an image and then its label, so the two kinds
  // alternate a hundred times and would split into many batches if they could not share one.
  for (int i = 0; i < 100; ++i) {
    SceneObject& cell = Element("Cell" + std::to_string(i), canvas, {(i % 10) * 30 - 135, (i / 10) * 40 - 180}, {28, 36});
    AddImage(cell, {0.3f, 0.3f, 0.3f, 1});
    AddText(Element("Label", cell, {0, 0}, {28, 36}), std::to_string(i), 14, {1, 1, 1, 1});
  }
  engine.Tick(1.0 / 60.0);
  // Drawn directly rather than through Render(), so the stats read below belong to this renderer.
  renderer.Draw(engine, backend->drawableSize());
  EXPECT_EQ(renderer.stats().uiBatches, 1);

  AddImage(Element("Icon", canvas, {0, 0}, {20, 20}), {1, 1, 1, 1}, "dot");
  AddImage(Element("Over", canvas, {0, 0}, {20, 20}), {1, 1, 1, 1});
  engine.Tick(1.0 / 60.0);
  renderer.Draw(engine, backend->drawableSize());
  // Drawing order has to hold: the last image overlaps the icon, so it cannot join the first
  // batch. The count is for one Draw; a running total would be 1 + 3 = 4.
  EXPECT_EQ(renderer.stats().uiBatches, 3);  // plain, the sprite, plain again
}

}  // namespace
}  // namespace Platform::testing
