// The Windows filter list as Qt name filters, the default extension, and the script's filter
// text closed into such a list.
#include "file_filters.h"

#include <gtest/gtest.h>

#include <string>

#include "dialog_filter_list.h"

namespace kx::orvex::dialogs {
namespace {

// Builds a double-terminated list from its strings.
std::u16string list(std::initializer_list<std::u16string> parts) {
  std::u16string out;
  for (const auto &p : parts) out += p + u'\0';
  out += u'\0';
  return out;
}

TEST(NameFilters, PairsBecomeQtFilters) {
  const struct {
    std::u16string in;
    QStringList want;
  } cases[] = {
      {list({u"Text files", u"*.txt;*.log"}), {"Text files (*.txt *.log)"}},
      {list({u"Text", u"*.txt", u"All files", u"*.*"}), {"Text (*.txt)", "All files (*)"}},
      {list({u"Text (*.txt)", u"*.txt"}), {"Text (*.txt) (*.txt)"}},  // details are hidden
      {list({u" ", u"*.csv"}), {"*.csv (*.csv)"}},                    // blank description
      {list({u"", u"*.csv"}), {}},  // an empty first string ends the list
      {list({u"Spaced", u" *.a ; ;*.b "}), {"Spaced (*.a *.b)"}},
      {list({u"Empty", u";", u"Any", u"*"}), {"Any (*)"}},  // pattern-less pair
      {list({u"Text", u"*.txt", u"Lonely description"}), {"Text (*.txt)"}},
      {list({u"Lonely description"}), {}},
      {list({}), {}},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(name_filters(c.in.c_str()), c.want) << QString::fromStdU16String(c.in).toStdString();
  }
  EXPECT_TRUE(name_filters(nullptr).isEmpty());
}

TEST(DefaultSuffix, TakenFromTheFirstPattern) {
  const struct {
    std::u16string in;
    const char *want;
  } cases[] = {
      {list({u"Text", u"*.txt"}), "txt"},
      {list({u"Text", u"*.txt;*.log"}), "txt"},
      {list({u"Web", u"*.html"}), "html"},
      {list({u"All", u"*.*"}), ""},
      {list({u"All", u"*"}), ""},
      {list({u"Odd", u"a*.txt"}), ""},
      {list({u"Short", u"*."}), ""},
      {list({u"Only a description"}), ""},
      {list({}), ""},
  };
  for (const auto &c : cases) EXPECT_EQ(default_suffix(c.in.c_str()), c.want);
  EXPECT_EQ(default_suffix(nullptr), "");
}

TEST(FilterList, SemicolonsBecomeStringEndsAndTheListIsAlwaysClosed) {
  const struct {
    std::u16string text;
    std::u16string want;
  } cases[] = {
      {u"Text;*.txt;All;*.*", list({u"Text", u"*.txt", u"All", u"*.*"})},
      {u"Text;*.txt;All;*.*;", list({u"Text", u"*.txt", u"All", u"*.*"}) + u'\0'},
      {u"", std::u16string(2, u'\0')},
      {u"Text;*.txt", list({u"Text", u"*.txt"})},
  };
  for (const auto &c : cases) {
    std::u16string buf = c.text + u"##";
    bridge::close_filter_list(buf.data(), c.text.size());
    EXPECT_EQ(buf, c.want.substr(0, buf.size()));
    // Read as the dialog reads it: the same pairs either way.
    EXPECT_EQ(name_filters(buf.c_str()), name_filters(c.want.c_str()));
  }
}

}  // namespace
}  // namespace kx::orvex::dialogs
