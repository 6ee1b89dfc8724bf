/*
 * Reads small pictures from the test data and checks row order, error texts and the route by which
 * painting gets its images. The fixture points the process-wide resource root at the pictures and
 * puts it back, so each path is relative to that folder.
 */
#include <gtest/gtest.h>

#include "platform/paint/paint_image_loader.h"
#include "platform/resources/image_resources.h"
#include "platform/resources/resources.h"

namespace Platform {
namespace {

class ImageResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override { Resources::SetRoot(std::string(YEWFIELD_TEST_DATA_DIR) + "/images"); }
  void TearDown() override { Resources::SetRoot("assets"); }
};

TEST_F(ImageResourcesTest, DecodesWithTheBottomRowFirst) {
  std::string error;
  auto image = LoadImageResource("masks/quad", error);
  ASSERT_TRUE(image) << error;
  ASSERT_EQ(image->width, 2);
  ASSERT_EQ(image->height, 2);
  EXPECT_EQ(image->pixels[0], (Rgba8{0, 0, 255, 255})) << "v = 0 is the picture's bottom row";
  // Index 2 is row 1 * width 2 + column 0, the first pixel of the upper row: red on top, blue
  // below.
  EXPECT_EQ(image->pixels[2], (Rgba8{255, 0, 0, 255}));
}

TEST_F(ImageResourcesTest, MissingBrokenOrEscapingPathsNameTheProblem) {
  const struct {
    const char* path;
    const char* mentions;
  } cases[] = {
      {"masks/none", "resources/masks/none.png"},
      {"masks/broken", "broken.png"},
      {"../images/resources/masks/quad", "'..'"},
      {"/etc/passwd", "passwd"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(LoadImageResource(c.path, error)) << c.path;
    EXPECT_NE(error.find(c.mentions), std::string::npos) << c.path << ": " << error;
  }
}

TEST_F(ImageResourcesTest, PaintingReadsItsNamedImagesThroughTheInstalledLoader) {
  InstallResourceImageLoader();
  auto image = LoadPaintImage("masks/quad", "Stencil on Plate", "Image");
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 2);
  // The loader stays installed after the test unless it is replaced by an empty one.
  SetPaintImageLoader({});
}

}  // namespace
}  // namespace Platform
