// The service tables as outside callers see them.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "orvex_api.h"

namespace {

// Loads the built library for each test and reaches it through the one symbol OrvexAPI, which maps
// a table number to a table.
class OrvexApi : public ::testing::Test {
 protected:
  void SetUp() override {
    // RTLD_NOW makes an unresolved symbol fail here and not in the middle of a test.
    handle_ = dlopen(KX_BUILD_DIR "/lib/libORVEX32.so", RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle_, nullptr) << dlerror();
    api_ = reinterpret_cast<OrvexAPI_fn>(dlsym(handle_, "OrvexAPI"));
    ASSERT_NE(api_, nullptr);
  }
  void TearDown() override {
    // TearDown also runs after a failed SetUp, so the handle may be null.
    if (handle_) dlclose(handle_);
  }
  void *handle_ = nullptr;
  OrvexAPI_fn api_ = nullptr;
};

TEST_F(OrvexApi, SixTablesAtStableAddresses) {
  for (uint16_t act = 0; act <= 5; ++act) {
    SCOPED_TRACE(act);
    const void *t = api_(act);
    EXPECT_NE(t, nullptr);
    EXPECT_EQ(t, api_(act));
  }
  EXPECT_EQ(api_(6), nullptr);
  EXPECT_EQ(api_(0xFFFF), nullptr);
}

TEST_F(OrvexApi, EverySlotIsFilled) {
  // Table 1 is missing here because its slots start out null; it is checked below.
  const struct {
    uint16_t act;
    size_t slots;
  } tables[] = {{0, 14}, {2, 8}, {3, 14}, {4, 3}, {5, 16}};
  for (const auto &t : tables) {
    // Reads the table as a plain array of pointers, so the counts above must match the declared
    // structs.
    auto *slots = static_cast<void *const *>(api_(t.act));
    for (size_t i = 0; i < t.slots; ++i)
      EXPECT_NE(slots[i], nullptr) << "table " << t.act << " slot " << i;
  }
  auto *cb = static_cast<const OrvexCallbackAPI_t *>(api_(1));
  EXPECT_EQ(cb->screen, nullptr);
  EXPECT_EQ(cb->error_out, nullptr);
}

TEST_F(OrvexApi, HeapSlotsUseOneHeap) {
  auto *crt = static_cast<const OrvexCrtAPI_t *>(api_(0));
  char *s = crt->_strdup("abc");
  ASSERT_NE(s, nullptr);
  EXPECT_STREQ(s, "abc");
  // Resizing a block from _strdup and freeing the result is valid only if these slots share one
  // heap.
  s = static_cast<char *>(crt->realloc(s, 100));
  crt->free(s);
  wchar16_t *w = crt->_wcsdup(u"xyz");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(std::u16string(w), u"xyz");
  crt->free(w);
  auto *z = static_cast<int *>(crt->calloc(4, sizeof(int)));
  EXPECT_EQ(z[3], 0);
  crt->free(z);
  EXPECT_EQ(crt->_strdup(nullptr), nullptr);
  char *mb = crt->wcs2mbcs(u"é", 65001);
  EXPECT_STREQ(mb, "\xc3\xa9");
  crt->free(mb);
}

TEST_F(OrvexApi, CallbackTableIsWritable) {
  auto *cb = const_cast<OrvexCallbackAPI_t *>(static_cast<const OrvexCallbackAPI_t *>(api_(1)));
  auto fn = +[](const char *) {};
  cb->error_out = fn;
  // Fetching the table again shows that the write reached the library's own table.
  EXPECT_EQ(static_cast<const OrvexCallbackAPI_t *>(api_(1))->error_out, fn);
  // Puts back the null that EverySlotIsFilled expects, as dlclose need not unload the library.
  cb->error_out = nullptr;
}

}  // namespace
