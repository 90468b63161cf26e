// The HTML window: OrvexEntry to the first page shown (the process's first window and a later
// one), one window.external call from the page to from_view and back, and 1,000 element
// updates chained with bit 31.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "caller_fixture.h"
#include "orvex_api.h"

namespace {

using kx::test::Caller;
using kx::test::Event;
using Clock = std::chrono::steady_clock;

const bool environment_set = [] {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
  setenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --no-sandbox", 0);
  return true;
}();

void open_page(Caller &c, const std::u16string &page) {
  orvex_to_viewt_t &t = c.push(ORVEX_MORE | ORVEX_CMD_TITLE_W);
  t.width = 300;
  t.height = 200;
  c.push(ORVEX_CMD_DOCUMENT_W).wtext = c.wstr(page);
}

const std::u16string kReadyPage =
    u"<html><body><p id='p'>x</p><script>window.onload = function () {"
    u"window.external.orvex_CallW(0, 0, 'ready'); };</script></body></html>";

// Time from OrvexEntry to the page's first call, which it makes once it has loaded.
double first_page_seconds() {
  Caller c;
  open_page(c, kReadyPage);
  Clock::time_point shown;
  c.on_event = [&](const Event &) {
    shown = Clock::now();
    c.push_word(ORVEX_CMD_CLOSE);
  };
  orvex_t entry = c.entry();
  const auto start = Clock::now();
  OrvexEntry(&entry);
  return std::chrono::duration<double>(shown - start).count();
}

void BM_FirstWindowInProcess(benchmark::State &state) {
  for (auto _ : state) state.SetIterationTime(first_page_seconds());
}
BENCHMARK(BM_FirstWindowInProcess)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_LaterWindow(benchmark::State &state) {
  for (auto _ : state) state.SetIterationTime(first_page_seconds());
}
BENCHMARK(BM_LaterWindow)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// The page times 500 calls itself and reports every duration in microseconds.
void BM_ExternalCallRoundTrip(benchmark::State &state) {
  for (auto _ : state) {
    Caller c;
    open_page(c,
              uR"(<html><body><script>window.onload = function () {
  var t = [];
  for (var i = 0; i < 500; ++i) {
    var a = performance.now();
    window.external.orvex_CallW(1, i, 'ping');
    t.push(Math.round((performance.now() - a) * 1000));
  }
  window.external.orvex_CallW(2, 0, t.join(','));
};</script></body></html>)");
    std::vector<double> us;
    c.on_event = [&](const Event &e) {
      if (e.arg1 != 2) return;
      std::string s(e.wide.begin(), e.wide.end());
      for (size_t p = 0; p < s.size();) {
        const size_t q = s.find(',', p);
        us.push_back(std::atof(s.substr(p, q - p).c_str()));
        p = q == std::string::npos ? s.size() : q + 1;
      }
      c.push_word(ORVEX_CMD_CLOSE);
    };
    orvex_t entry = c.entry();
    OrvexEntry(&entry);
    std::sort(us.begin(), us.end());
    const double median = us.empty() ? 0 : us[us.size() / 2];
    state.SetIterationTime(median / 1e6);
    state.counters["p90_us"] = us.empty() ? 0 : us[us.size() * 9 / 10];
  }
}
BENCHMARK(BM_ExternalCallRoundTrip)->UseManualTime()->Iterations(3)->Unit(benchmark::kMicrosecond);

// 1,000 text updates in one chain, answered by a read of the last element: from the page's
// call to the read's event.
void BM_ThousandChainedUpdates(benchmark::State &state) {
  std::u16string page = u"<html><body>";
  for (int i = 0; i < 100; ++i)
    page += u"<span id='e" + std::u16string(1, u'0' + i / 10) + std::u16string(1, u'0' + i % 10) +
            u"'></span>";
  page +=
      u"<script>window.onload = function () { window.external.orvex_CallW(0, 0, ''); };"
      u"</script></body></html>";
  for (auto _ : state) {
    Caller c;
    open_page(c, page);
    Clock::time_point start, done;
    c.on_event = [&](const Event &e) {
      if (e.tag == "W") {
        start = Clock::now();
        for (int i = 0; i < 1000; ++i) {
          orvex_to_viewt_t &r = c.push(ORVEX_MORE | ORVEX_CMD_TEXT_W);
          const int n = i % 100;
          std::string id = "e";
          id += std::to_string(n / 10);
          id += std::to_string(n % 10);
          r.id = c.str(id);
          r.wtext = c.wstr(u"value " + std::u16string(1, u'0' + i % 10));
          r.free_id = r.free_text = 1;
        }
        c.push(ORVEX_MORE | ORVEX_CMD_READ_W).id = c.str("e99");  // then the close
      } else {
        done = Clock::now();
        c.push_word(ORVEX_CMD_CLOSE);
      }
    };
    orvex_t entry = c.entry();
    OrvexEntry(&entry);
    state.SetIterationTime(std::chrono::duration<double>(done - start).count());
  }
}
BENCHMARK(BM_ThousandChainedUpdates)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  OrvexShutdown();
  return 0;
}
