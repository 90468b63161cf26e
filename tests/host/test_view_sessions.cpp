// What the host's data views need from a script's array for each kind, and the readout text a
// window shows: coordinates by dimension, the colour, and the values of the value kinds.
#include <gtest/gtest.h>

#include <vector>

#include "windows/view_sessions.h"

namespace kx::host {
namespace {

struct bytes_case {
  int dims, kind;
  uint32_t count;
  int64_t bytes;
};

TEST(ViewSessions, BytesEachKindNeedsInEachView) {
  const bytes_case cases[] = {
      {1, 1, 0, 0},        {1, 2, 0, 196608},
      {1, 3, 0, 256},      {1, 4, 0, 0},
      {1, 5, 7, 14},       {1, 6, 3, 6},
      {1, 7, 3, 0},        {1, 11, 3, 0},
      {2, 1, 0, 196608},   {2, 2, 0, 50331648},
      {2, 3, 0, 65536},    {2, 4, 0, 65536},
      {2, 5, 7, 21},       {2, 7, 3, 6},
      {2, 8, 3, 0},        {2, 9, 1, 2},
      {3, 1, 0, 50331648}, {3, 2, 0, 0},
      {3, 3, 0, 16777216}, {3, 4, 0, 16777216},
      {3, 5, 7, 28},       {3, 8, 0, 0},
      {3, 11, 4, 8},       {2, 0, 0, -1},
      {2, 12, 0, -1},      {3, 6, 0xFFFFFFFFu, int64_t(0xFFFFFFFFu) * 2},
  };
  for (const auto &c : cases)
    EXPECT_EQ(view_element_bytes(c.dims, c.kind, c.count), c.bytes)
        << c.dims << "-D kind " << c.kind << " count " << c.count;
}

TEST(ViewSessions, ReadoutNamesThePointItsColourAndTheValuesUnderIt) {
  std::vector<uint8_t> plane(65536), volume(size_t{1} << 24), line(256);
  plane[5 * 256 + 3] = 77;
  volume[(size_t{9} * 256 + 5) * 256 + 3] = 201;
  line[3] = 12;
  auto session = [](int dims, std::vector<orvex_view1s_t> elements) {
    view_session s(dims, u"t");
    s.elements = std::move(elements);
    return s;
  };
  auto element = [](uint8_t kind, const std::vector<uint8_t> &data) {
    orvex_view1s_t e{};
    e.kind = kind;
    e.data = data.data();
    return e;
  };
  EXPECT_EQ(readout_text(session(1, {element(3, line), element(6, line)}), 3, 0, 0, 1, 2, 3),
            "x=3\nred=1 green=2 blue=3\nvalue of element 0: 12");
  EXPECT_EQ(readout_text(session(2, {element(1, plane), element(4, plane)}), 3, 5, 0, 0, 0, 255),
            "x=3 y=5\nred=0 green=0 blue=255\nvalue of element 1: 77");
  EXPECT_EQ(readout_text(session(3, {element(3, volume)}), 3, 5, 9, 9, 8, 7),
            "x=3 y=5 z=9\nred=9 green=8 blue=7\nvalue of element 0: 201");
  EXPECT_EQ(readout_text(session(3, {}), 255, 255, 255, 0, 0, 0),
            "x=255 y=255 z=255\nred=0 green=0 blue=0");
  // Lines along an axis: the value of the pair at the point's position, none between pairs.
  std::vector<uint8_t> pairs = {1, 10, 3, 30, 3, 31, 200, 99};
  auto line_of = [&](uint8_t kind, uint32_t count) {
    orvex_view1s_t e = element(kind, pairs);
    e.count = count;
    return e;
  };
  EXPECT_EQ(readout_text(session(1, {line_of(6, 4)}), 3, 0, 0, 0, 0, 0),
            "x=3\nred=0 green=0 blue=0\nvalue of element 0: 30");
  EXPECT_EQ(readout_text(session(1, {line_of(6, 4)}), 2, 0, 0, 0, 0, 0),
            "x=2\nred=0 green=0 blue=0");
  EXPECT_EQ(readout_text(session(1, {line_of(6, 3)}), 200, 0, 0, 0, 0, 0),
            "x=200\nred=0 green=0 blue=0");  // only count pairs are read
  EXPECT_EQ(readout_text(session(2, {line_of(7, 4)}), 3, 200, 0, 0, 0, 0),
            "x=3 y=200\nred=0 green=0 blue=0\nvalue of element 0: 99");
}

}  // namespace
}  // namespace kx::host
