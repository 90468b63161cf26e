// The HTML window's command protocol without a window: what each code word asks of the view,
// chains, stops, closing, reads, page events and the strings released by each command.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <optional>

#include "caller_fixture.h"
#include "command_interpreter.h"

namespace {

using kx::orvex::html::Interpreter;
using kx::orvex::html::Text;
using kx::test::Caller;

// Records each request as one line of text.
struct FakeView : kx::orvex::html::View {
  // Calls of different kinds share one list, so a test can check their order as well as their
  // text; reads go to a list of their own because they are answered later.
  std::vector<std::u16string> calls;
  std::vector<Text> reads;
  void set_frame(const Text &title, int w, int h, bool scroll) override {
    calls.push_back(u"frame " + title + u" " + num(w) + u"x" + num(h) + (scroll ? u" s" : u""));
  }
  void set_document(const Text &html, int w, int h) override {
    calls.push_back(u"doc " + html + u" " + num(w) + u"x" + num(h));
  }
  void set_element(const Text &id, const Text &text, bool markup) override {
    calls.push_back((markup ? u"html " : u"text ") + id + u"=" + text);
  }
  void call_function(const Text &f, const Text &a, const Text &b, const Text &c) override {
    calls.push_back(u"call " + f + u"(" + a + u"," + b + u"," + c + u")");
  }
  // The fake stores the id and gives no answer. A test plays the page by calling element_read
  // itself, which lets it look at the state while a read is still waiting.
  void read_element(const Text &id) override { reads.push_back(id); }
  void close_window() override { calls.push_back(u"close"); }
  static std::u16string num(int v) {
    std::string s = std::to_string(v);
    return {s.begin(), s.end()};
  }
};

struct Fixture : ::testing::Test {
  Caller caller;
  orvex_t entry = caller.entry();
  FakeView view;
  Interpreter interp{entry, view};
};

// Every string command with both release flags set: which strings it hands over, which it
// releases and that it releases nothing else.
struct StringCase {
  uint32_t code;
  std::u16string expect;
  bool frees_id, frees_text, frees_wtext;
};

class ReleaseFlags : public Fixture, public ::testing::WithParamInterface<StringCase> {};

TEST_P(ReleaseFlags, EachCommandReleasesExactlyItsStrings) {
  const StringCase &c = GetParam();
  // The caller keeps the record until it ends, so r can still be read after the pull. The word
  // lacks bit 31, so this one command is the whole batch.
  orvex_to_viewt_t &r = caller.push(c.code);
  r.width = 40;
  r.height = 30;
  r.func = caller.str("f");
  r.arg1 = caller.str("a1");
  r.id = caller.str("el");
  r.text = caller.str("narrow");
  r.wtext = caller.wstr(u"wide");
  r.free_id = 1;
  r.free_text = 1;
  interp.pull();
  // A read finishes in two steps: the pull hands the id to the view, and element_read sends the
  // event. The id may be released only after that event, as it is the event's tag.
  if (c.code == ORVEX_CMD_READ_W || c.code == ORVEX_CMD_READ_A) {
    ASSERT_EQ(view.reads, std::vector<Text>{u"el"});
    EXPECT_EQ(caller.freed(r.id), 0) << "id is still the tag of the coming event";
    interp.element_read(u"read");
    ASSERT_EQ(caller.events().size(), 1u);
    EXPECT_EQ(caller.events()[0].tag, "el");
    EXPECT_EQ(caller.events()[0].arg2, static_cast<int32_t>(c.code));
  } else if (c.expect.empty()) {
    // 0x7FFFFFFF includes the bit of the close word 0x40000000, yet no "close" may be recorded, so
    // a close has to be recognised by the whole code and not by that bit.
    EXPECT_TRUE(view.calls.empty());
  } else {
    ASSERT_EQ(view.calls.size(), 1u);
    EXPECT_EQ(view.calls[0], c.expect);
  }
  // Exactly 1 also catches a double release, because free_mem counts releases and leaves the
  // memory in place until the caller ends.
  EXPECT_EQ(caller.freed(r.id), c.frees_id ? 1 : 0);
  EXPECT_EQ(caller.freed(r.text), c.frees_text ? 1 : 0);
  EXPECT_EQ(caller.freed(r.wtext), c.frees_wtext ? 1 : 0);
  EXPECT_EQ(caller.freed(r.func), 0);
  EXPECT_EQ(caller.freed(r.arg1), 0);
  EXPECT_EQ(caller.foreign_frees(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, ReleaseFlags,
    ::testing::Values(StringCase{0x10, u"frame wide 40x30", false, false, true},
                      StringCase{0x11, u"frame narrow 40x30", false, true, false},
                      StringCase{0x20, u"doc wide 40x30", false, false, true},
                      StringCase{0x21, u"doc narrow 40x30", false, true, false},
                      StringCase{0x30, u"text el=wide", true, false, true},
                      StringCase{0x31, u"text el=narrow", true, true, false},
                      StringCase{0x32, u"html el=wide", true, false, true},
                      StringCase{0x33, u"html el=narrow", true, true, false},
                      StringCase{0x40, u"call f(a1,el,wide)", true, false, true},
                      StringCase{0x41, u"call f(a1,el,narrow)", true, true, false},
                      StringCase{0x50, u"", true, false, false},
                      StringCase{0x51, u"", true, false, false},
                      StringCase{0x12, u"", false, false, false},
                      StringCase{0x7FFFFFFF, u"", false, false, false}),
    [](const ::testing::TestParamInfo<StringCase> &info) {
      char name[16];
      std::snprintf(name, sizeof name, "code_%X", info.param.code);
      return std::string(name);
    });

TEST_F(Fixture, FlagsOffReleaseNothingAndTheFreeTextFlagDoesNotReleaseTheId) {
  orvex_to_viewt_t &a = caller.push(ORVEX_MORE | ORVEX_CMD_TEXT_W);
  a.id = caller.str("x");
  a.wtext = caller.wstr(u"t");
  orvex_to_viewt_t &b = caller.push(ORVEX_CMD_TEXT_W);
  b.id = caller.str("y");
  b.wtext = caller.wstr(u"u");
  b.free_text = 1;
  interp.pull();
  EXPECT_EQ(caller.freed(a.id) + caller.freed(a.wtext), 0);
  EXPECT_EQ(caller.freed(b.id), 0);
  EXPECT_EQ(caller.freed(b.wtext), 1);
}

TEST_F(Fixture, Bit31ChainsAndAZeroWordStops) {
  caller.push(ORVEX_MORE | ORVEX_CMD_TITLE_W).wtext = caller.wstr(u"T");
  caller.push_word(ORVEX_MORE);           // nothing, pull again
  caller.push_word(ORVEX_MORE | 0x1234);  // unknown, pull again
  caller.push(ORVEX_CMD_DOCUMENT_W).wtext = caller.wstr(u"<p>");
  caller.push(ORVEX_CMD_DOCUMENT_W).wtext = caller.wstr(u"never in this pull");
  interp.pull();
  EXPECT_EQ(view.calls, (std::vector<std::u16string>{u"frame T 0x0", u"doc <p> 0x0"}));
  // The title, the bare bit 31, the unknown 0x1234 and the first document make four pulls. The
  // document comes without bit 31, so the second one stays queued.
  EXPECT_EQ(caller.pulls(), 4);
  view.calls.clear();
  interp.pull();  // the next pull takes the command left over
  EXPECT_EQ(view.calls.size(), 1u);
  caller.push_word(0);
  caller.push(ORVEX_CMD_TITLE_W);
  interp.pull();  // 0 carries out nothing and stops
  EXPECT_EQ(view.calls.size(), 1u);
}

TEST_F(Fixture, CloseEndsPullingWhateverBit31Says) {
  // 0xC0000000 is the close word 0x40000000 with bit 31 added. Each round needs a new interpreter,
  // since a closed one pulls no more; the inner caller receives the callbacks until its round
  // ends.
  for (uint32_t word : {0xC0000000u, 0x40000000u}) {
    Caller c;
    orvex_t e = c.entry();
    FakeView v;
    Interpreter i(e, v);
    c.push(ORVEX_MORE | ORVEX_CMD_TITLE_W);
    c.push_word(word);
    c.push(ORVEX_CMD_TITLE_W);
    i.pull();
    EXPECT_EQ(v.calls, (std::vector<std::u16string>{u"frame  0x0", u"close"}));
    EXPECT_EQ(c.pulls(), 2);
    EXPECT_TRUE(i.closed());
    i.pull();
    i.tick();
    i.page_call(1, 2, u"x", false);
    EXPECT_EQ(c.pulls(), 2) << "nothing is pulled after closing";
    EXPECT_TRUE(c.events().empty());
  }
}

TEST_F(Fixture, NullStringsAndNullRecordsAreHarmless) {
  // free_mem would count a null pointer as foreign, because it is not in the caller's map. The
  // zero foreign_frees below therefore shows that set flags on null strings release nothing.
  caller.push(ORVEX_MORE | ORVEX_CMD_TITLE_A).free_text = 1;                  // null text
  caller.push(ORVEX_MORE | ORVEX_CMD_TEXT_W).free_id = 1;                     // null id
  caller.push(ORVEX_MORE | ORVEX_CMD_CALL_W).id = caller.str("no function");  // null func
  caller.push_word(ORVEX_MORE | ORVEX_CMD_DOCUMENT_W);                        // null record
  orvex_to_viewt_t &r = caller.push(ORVEX_CMD_READ_W);                        // null id
  r.free_id = 1;
  interp.pull();
  // Of the five commands the title alone reaches the view, with empty text in place of the null. A
  // missing id, function or record drops the command, and the chain goes on to the next.
  EXPECT_EQ(view.calls, std::vector<std::u16string>{u"frame  0x0"});
  EXPECT_TRUE(view.reads.empty());
  EXPECT_FALSE(interp.waiting_for_read());
  EXPECT_EQ(caller.foreign_frees(), 0);
}

TEST_F(Fixture, DocumentWithWidthZeroKeepsTheSize) {
  orvex_to_viewt_t &r = caller.push(ORVEX_CMD_DOCUMENT_W);
  r.wtext = caller.wstr(u"d");
  r.height = 99;
  interp.pull();
  // "0x99" is width 0 and height 99, not a hex number. The view gets both unchanged, so treating
  // width 0 as "keep the size" is left to it.
  EXPECT_EQ(view.calls, std::vector<std::u16string>{u"doc d 0x99"});
}

TEST_F(Fixture, AReadHoldsTheChainUntilThePageAnswers) {
  orvex_to_viewt_t &a = caller.push(ORVEX_MORE | ORVEX_CMD_READ_W);
  a.id = caller.str("missing");
  a.free_id = 1;
  orvex_to_viewt_t &b = caller.push(ORVEX_MORE | ORVEX_CMD_READ_A);
  b.id = caller.str("here");
  caller.push(ORVEX_CMD_TITLE_W).wtext = caller.wstr(u"after");
  interp.pull();
  EXPECT_TRUE(interp.waiting_for_read());
  EXPECT_EQ(caller.pulls(), 1);
  // The tick's event goes out at once, but its pull has to wait: running it here would take the
  // second read from the queue before the first was answered.
  interp.tick();  // a pull asked for meanwhile waits too
  EXPECT_EQ(caller.pulls(), 1);
  interp.element_read(std::nullopt);  // no such element: no event, id released
  EXPECT_EQ(caller.freed(a.id), 1);
  EXPECT_EQ(caller.pulls(), 2);
  // This answer lets the chain take the title as the third pull. The title has no bit 31, so the
  // chain ends and the held pull of the tick follows as the fourth.
  interp.element_read(u"caf\u00e9");
  EXPECT_EQ(caller.freed(b.id), 0);
  EXPECT_EQ(view.calls, std::vector<std::u16string>{u"frame after 0x0"});
  const auto ev = caller.events();
  ASSERT_EQ(ev.size(), 2u);
  EXPECT_EQ(ev[0].tag, "T") << "the tick's event is not held back";
  EXPECT_EQ(ev[1].arg1, 0);
  EXPECT_EQ(ev[1].arg2, ORVEX_CMD_READ_A);
  EXPECT_EQ(ev[1].tag, "here");
  EXPECT_EQ(ev[1].narrow, "caf\xc3\xa9");  // the test runs in a UTF-8 locale
  EXPECT_GE(caller.pulls(), 4) << "the tick's pull ran after the chain";
}

TEST_F(Fixture, AbandonReleasesTheWaitingReadsId) {
  orvex_to_viewt_t &r = caller.push(ORVEX_CMD_READ_W);
  r.id = caller.str("x");
  r.free_id = 1;
  interp.pull();
  interp.abandon();
  EXPECT_EQ(caller.freed(r.id), 1);
  EXPECT_TRUE(caller.events().empty());
}

TEST(HtmlCommands, ReadsAndPageCallsWithoutAnEventSinkPullNothing) {
  Caller caller;
  orvex_t entry = caller.entry(nullptr, false);
  FakeView view;
  Interpreter interp(entry, view);
  orvex_to_viewt_t &r = caller.push(ORVEX_MORE | ORVEX_CMD_READ_W);
  r.id = caller.str("x");
  r.free_id = 1;
  interp.pull();
  // Without from_view there is nobody to receive the answer, so the read is not passed to the view
  // and its id is released during the pull itself.
  EXPECT_TRUE(view.reads.empty());
  EXPECT_EQ(caller.freed(r.id), 1);
  const int pulls = caller.pulls();
  interp.page_call(1, 2, u"m", false);
  interp.page_call(1, 2, u"m", true);
  EXPECT_EQ(caller.pulls(), pulls);
  interp.tick();  // a tick still pulls, without an event
  EXPECT_EQ(caller.pulls(), pulls + 1);
}

TEST_F(Fixture, PageCallsAndTicksReachTheCallerThenPull) {
  tim_parm_t timer{100, 7, -8};
  // The timer is put into the entry after the interpreter was built, and the ticks still carry its
  // arguments, so the interpreter looks at the entry when it ticks and not just at construction.
  entry.timer = &timer;
  interp.page_call(3, 4, u"h\u00e9", false);
  interp.page_call(5, 6, u"h\u00e9", true);
  interp.tick();
  timer.arg1 = 70;  // read at every tick
  interp.tick();
  const auto ev = caller.events();
  ASSERT_EQ(ev.size(), 4u);
  EXPECT_EQ(ev[0].tag, "W");
  EXPECT_EQ(ev[0].wide, u"h\u00e9");
  EXPECT_EQ(ev[1].tag, "A");
  EXPECT_EQ(ev[1].narrow, "h\xc3\xa9");
  EXPECT_EQ(ev[2].tag, "T");
  EXPECT_TRUE(ev[2].data_null);
  EXPECT_EQ(ev[2].arg1, 7);
  EXPECT_EQ(ev[2].arg2, -8);
  EXPECT_EQ(ev[3].arg1, 70);
  EXPECT_EQ(caller.pulls(), 4);
}

TEST(HtmlCommands, TimerIntervalNullZeroAndNegativeMeanNoTimer) {
  tim_parm_t zero{0, 1, 2}, negative{-5, 1, 2}, on{25, 0, 0};
  EXPECT_EQ(Interpreter::timer_interval(orvex_t{nullptr, nullptr, nullptr, nullptr}), 0);
  EXPECT_EQ(Interpreter::timer_interval(orvex_t{nullptr, nullptr, nullptr, &zero}), 0);
  EXPECT_EQ(Interpreter::timer_interval(orvex_t{nullptr, nullptr, nullptr, &negative}), 0);
  EXPECT_EQ(Interpreter::timer_interval(orvex_t{nullptr, nullptr, nullptr, &on}), 25);
}

TEST(HtmlCommands, NarrowTextInvalidInTheCodePageIsReadAsLatin1) {
  // The byte FF cannot occur in UTF-8, so the whole text is read as Latin-1, where FF is U+00FF.
  // The valid pair C3 A9 below becomes the single character U+00E9.
  EXPECT_EQ(kx::orvex::html::widen("a\xff"), u"a\u00ff");
  EXPECT_EQ(kx::orvex::html::widen("\xc3\xa9"), u"\u00e9");
  EXPECT_EQ(kx::orvex::html::widen(static_cast<const char *>(nullptr)), u"");
}

// Initialised before main, so the locale is in force when the first test converts narrow text. The
// bytes C3 A9 count as one character only under a UTF-8 code page.
const bool utf8_locale = std::setlocale(LC_ALL, "C.UTF-8") != nullptr;

}  // namespace
