// SPDX-License-Identifier: Apache-2.0
#include <ZRCore/NSURLSession_ZR.h>
#include <demo/tiles/TileGrid.h>
#include <demo/tiles/TileTemplate.h>
#include <demo/tiles/TileTexts.h>
#include <gmock/gmock.h>

#include <cmath>
#include <set>

namespace demo {
namespace {

constexpr double kWorld = 67108864.0, kMiddle = kWorld / 2;

/// A view of 800 by 600 pixels in which a tile of `zoom` is `tilePixels` wide.
trip::MapTransform viewOf(double x, double y, int zoom, double tilePixels) {
  return {{x, y}, std::ldexp(tilePixels, zoom) / kWorld, {0.0, 0.0, 800.0, 600.0}};
}

TEST(TilesInView, CoverItOnceFromTheMiddleOutwardsInTheLevelThatIsNearestToItsScale) {
  struct Row {
    const char* name;
    trip::MapTransform view;
    TileZooms zooms;
    Tile first;
    std::size_t count;
  };
  const double hundredth = kWorld / 1024;
  const Row rows[] = {
      {"its own scale", viewOf(500.5 * hundredth, 300.5 * hundredth, 10, 256), {}, {10, 500, 300}, 15},
      {"a little closer", viewOf(500.5 * hundredth, 300.5 * hundredth, 10, 360), {}, {10, 500, 300}, 9},
      {"closer", viewOf(500.25 * hundredth, 300.75 * hundredth, 10, 512), {}, {11, 1000, 601}, 15},
      {"closer than there are any", viewOf(500.5 * hundredth, 300.5 * hundredth, 10, 1024), {0, 10}, {10, 500, 300}, 1},
      {"the antimeridian", viewOf(0.1 * hundredth, 300.5 * hundredth, 10, 256), {}, {10, 0, 300}, 12},
      {"two worlds on", viewOf(2 * kWorld + 5.5 * hundredth, 300.5 * hundredth, 10, 256), {}, {10, 5, 300}, 15},
      {"the whole world, more than once", viewOf(kMiddle, kMiddle, 0, 256), {}, {0, 0, 0}, 5},
      {"further out than there are any", viewOf(kMiddle, kMiddle, 0, 128), {3, 18}, {3, 3, 3}, 400},
      {"much further out", viewOf(kMiddle, kMiddle, 0, 128), {5, 18}, {}, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const auto tiles = tilesInView(row.view, row.zooms);
    ASSERT_EQ(tiles.size(), row.count);
    if (tiles.empty()) continue;
    EXPECT_EQ(tiles[0].tile, row.first);
    double covered = 0.0, last = 0.0;
    std::set<std::pair<double, double>> corners;
    for (const auto& [tile, area] : tiles) {
      corners.insert({area.x, area.y});
      const double right = std::min(area.right(), 800.0), bottom = std::min(area.bottom(), 600.0);
      covered += (right - std::max(area.x, 0.0)) * (bottom - std::max(area.y, 0.0));
      const double distance = std::hypot(area.centerX() - 400.0, area.centerY() - 300.0);
      EXPECT_GE(distance, last);
      last = distance;
      EXPECT_TRUE(tile.column >= 0 && tile.column < 1 << tile.zoom && tile.row >= 0 && tile.row < 1 << tile.zoom);
    }
    EXPECT_EQ(corners.size(), tiles.size());
    const double worldHeight = row.view.pixelsPerMapPoint() * kWorld;
    EXPECT_EQ(covered, 800.0 * std::min(600.0, worldHeight)) << "neither gaps nor overlaps";
  }
}

TEST(TileLayers, ForATileThatIsNotThereAreItsNearestAncestorAndWhatThereIsOfItsChildren) {
  const std::vector<PlacedTile> tiles{{{10, 501, 302}, {100.0, 200.0, 256.0, 256.0}}};
  struct Layer {
    Tile picture;
    double x, y, across;
  };
  struct Row {
    std::set<Tile> there;
    std::vector<Layer> layers;
  };
  const Tile self{10, 501, 302}, parent{9, 250, 151}, grand{8, 125, 75}, child{11, 1003, 604}, stranger{9, 251, 151};
  const Layer asParent{parent, 100.0 - 256.0, 200.0, 512.0}, asChild{child, 228.0, 200.0, 128.0};
  const Row rows[] = {{{}, {}},
                      {{stranger}, {}},
                      {{self, parent, child}, {{self, 100.0, 200.0, 256.0}}},
                      {{parent, grand}, {asParent}},
                      {{grand}, {{grand, 100.0 - 256.0, 200.0 - 512.0, 1024.0}}},
                      {{parent, child}, {asParent, asChild}},
                      {{child}, {asChild}}};
  for (const Row& row : rows) {
    const auto layers = layersOf(tiles, [&row](const Tile& tile) { return row.there.contains(tile); });
    ASSERT_EQ(layers.size(), row.layers.size());
    for (std::size_t i = 0; i < layers.size(); ++i) {
      const auto& [picture, x, y, across] = row.layers[i];
      EXPECT_EQ(layers[i].picture, picture);
      EXPECT_EQ(layers[i].whole.x, x);
      EXPECT_EQ(layers[i].whole.y, y);
      EXPECT_EQ(layers[i].whole.width, across);
      EXPECT_EQ(layers[i].shown.x, picture == child ? x : 100.0) << "no more than the tile's own place";
    }
  }
}

TEST(TileTemplate, MakesAddressesAndSaysWhatIsWrongWithOthers) {
  const Tile tile{3, 5, 1};
  const auto of = [&](const char* text) { return TileTemplate::ofServer(text).addressOf(tile).absoluteString(); };
  EXPECT_EQ(of(" https://a.example/{z}/{x}/{y}.png "), "https://a.example/3/5/1.png");
  EXPECT_EQ(of("HTTP://a.example/?x={x}&y={-y}&z={z}&again={z}"), "HTTP://a.example/?x=5&y=6&z=3&again=3");
  EXPECT_EQ(TileTemplate::ofServer("https://me:word@a.example:8080/{z}/{x}/{y}").host(), "a.example");
  EXPECT_EQ(TileTemplate::ofServer("http://[::1]:80/{z}/{x}/{y}").host(), "[::1]");
  const std::pair<const char*, const char*> wrong[] = {{"https://a.example/{x}/{y}", "{z}"},
                                                       {"https://a.example/{z}/{y}", "{x}"},
                                                       {"https://a.example/{z}/{x}", "{y}"},
                                                       {"https://{s}.example/{z}/{x}/{y}", "{s}, which is not known"},
                                                       {"https://a.example/{z}/{x}/{y", "does not close"},
                                                       {"https://a.example/a b/{z}/{x}/{y}", "blanks"},
                                                       {"a.example/{z}/{x}/{y}", "neither http:// nor https://"},
                                                       {"file:///{z}/{x}/{y}", "neither http:// nor https://"},
                                                       {"https:///{z}/{x}/{y}", "names no server"},
                                                       {"https://{x}.example/{z}/{y}", "server's name"}};
  for (const auto& [text, fault] : wrong) {
    SCOPED_TRACE(text);
    try {
      TileTemplate::ofServer(text);
      ADD_FAILURE() << "taken";
    } catch (const TileSourceError& error) {
      EXPECT_THAT(error.what(), testing::HasSubstr(fault));
      EXPECT_THAT(error.what(), testing::HasSubstr("https://tiles.example.org/{z}/{x}/{y}.png"));
    }
  }
}

TEST(TileTexts, ShowAnAttributionWithoutItsMarkupAndKeepAnswersAsLongAsTheServerSays) {
  EXPECT_EQ(attributionText("<a href=\"https://a.example\">&copy; A &amp; B</a>,\n  <b>C"), "\u00A9 A & B, C");
  EXPECT_EQ(attributionText("a < b &unknown;"), "a < b &unknown;");
  EXPECT_EQ(attributionText("&amp;lt;"), "&lt;");
  EXPECT_EQ(attributionText("\u202Eturned"), "\\xE2\\x80\\xAEturned");
  EXPECT_LT(attributionText(std::string(5000, 'a')).size(), 210u);
  EXPECT_LT(attributionText(std::string(4'000'000, '<')).size(), 210u) << "each looks for its end";

  const std::pair<const char*, std::optional<double>> rows[] = {
      {"max-age=60", 1060.0},
      {"public, max-age=86400", 87400.0},
      {"no-cache", 1000.0},
      {"private, no-store", {}},
      {"max-age=99999999999999", 31537000.0},
      {"max-age=4294967295", 31537000.0},
      {"max-age=nonsense", 605800.0},
      {"Private, No-Store", {}},
      {"Max-Age=60", 1060.0},
  };
  for (const auto& [control, until] : rows) {
    EXPECT_EQ(goodUntil({{}, 200, {{"cache-control", control}}}, 1000.0), until) << control;
  }
  EXPECT_EQ(goodUntil({{}, 200, {}}, 1000.0), 605800.0) << "a week";
}

}  // namespace
}  // namespace demo
