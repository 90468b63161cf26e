// The colour dialog's records: what comes back after OK and after Cancel.
#include "color_session.h"

#include <gtest/gtest.h>

#include <cstring>

namespace kx::pickers {
namespace {

orvex_color_t entry_record() {
  orvex_color_t rec{};
  rec.title = u"Pick";
  rec.color = 0xFF123456;  // top byte set by the caller
  for (int i = 0; i < 4; ++i) rec.color2[i] = 0x100000u * (i + 1);
  for (int i = 0; i < 22; ++i) rec.color3[i] = 0xAA000000u | uint32_t(i);
  rec.result = 7;
  rec.reserved[0] = 0x5A;
  return rec;
}

TEST(ColorSession, TopByteIsIgnoredAndClearedOnReturn) {
  const orvex_color_t entry = entry_record();
  ColorSession s(entry);
  EXPECT_EQ(s.current(), 0x123456u);
  orvex_color_t out = entry;
  s.finish(out);  // Cancel
  EXPECT_EQ(out.color, 0x123456u);
  EXPECT_EQ(out.result, 0);
  EXPECT_EQ(out.reserved[0], 0x5A);
  EXPECT_EQ(out.color3[3], entry.color3[3]);  // not significant, so left as passed
}

TEST(ColorSession, OkUntouchedReturnsTheEntryValues) {
  const orvex_color_t entry = entry_record();
  ColorSession s(entry);
  s.accept();
  orvex_color_t out{};
  s.finish(out);
  EXPECT_EQ(out.result, 1);
  EXPECT_EQ(out.color, 0x123456u);
  EXPECT_EQ(0, memcmp(out.color2, entry.color2, sizeof entry.color2));
  EXPECT_EQ(0, memcmp(out.color3, entry.color3, sizeof entry.color3));
}

TEST(ColorSession, StoresKeptAfterOkAndDiscardedAfterCancel) {
  const orvex_color_t entry = entry_record();
  for (bool ok : {true, false}) {
    ColorSession s(entry);
    s.set_rgb(0xAB, 0xCD, 0xEF);
    s.store_at(373);  // the last column stores into slot 21
    s.set_corner(2);
    s.set_corner(4);  // no such corner
    if (ok) s.accept();
    orvex_color_t out = entry;
    s.finish(out);
    EXPECT_EQ(out.result, ok ? 1 : 0);
    EXPECT_EQ(out.color3[21], ok ? 0xABCDEFu : entry.color3[21]);
    EXPECT_EQ(out.color2[2], ok ? 0xABCDEFu : entry.color2[2]);
    EXPECT_EQ(out.color, ok ? 0xABCDEFu : 0x123456u);
    EXPECT_EQ(out.color3[20], entry.color3[20]);
  }
}

}  // namespace
}  // namespace kx::pickers
