#include "repl/repl_terminal.h"

#include <errno.h>
#include <fcntl.h>
#include <histedit.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "abi/host_state.h"
#include "cli/runner.h"
#include "cli/signal_exit.h"
#include "repl/repl_completion.h"
#include "repl/repl_input.h"
#include "repl/repl_session.h"

namespace kx::host {
namespace {

constexpr int kHistorySize = 1000;

struct Terminal {
  Terminal(ReplSession *s, const CompletionIndex *i, int fd) : session(s), index(i), wake_fd(fd) {}
  ReplSession *session;
  const CompletionIndex *index;
  int wake_fd;
  bool continuing = false;     // the prompt of a line that goes on with the input
  bool interrupted = false;    // Ctrl-C while a line was being read
  std::string last_tab;        // the line before the cursor at the last Tab, to tell a second one
  unsigned char pending[4]{};  // bytes of a character read in part
};

Terminal *terminal(EditLine *el) {
  void *data = nullptr;
  el_get(el, EL_CLIENTDATA, &data);
  return static_cast<Terminal *>(data);
}

const char *prompt(EditLine *el) { return terminal(el)->continuing ? "   ...> " : "velloc> "; }

// Bytes in the sequence a UTF-8 lead byte starts (1 for anything else).
int utf8_length(unsigned char c) {
  if (c >= 0xF0 && c < 0xF8) return 4;
  if (c >= 0xE0) return c < 0xF0 ? 3 : 1;
  if (c >= 0xC0) return 2;
  return 1;
}

wchar_t utf8_decode(const unsigned char *b, int n) {
  if (n == 1) return b[0];
  unsigned v = b[0] & (0x7F >> n);
  for (int i = 1; i < n; ++i) v = (v << 6) | (b[i] & 0x3F);
  return static_cast<wchar_t>(v);
}

// libedit's character source: standard input, UTF-8, or the wake-up of a Ctrl-C, which ends
// the line being read (the caller drops it).
int read_char(EditLine *el, wchar_t *out) {
  Terminal *t = terminal(el);
  int have = 0, need = 1;
  for (;;) {
    pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {t->wake_fd, POLLIN, 0}};
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    if (fds[1].revents & POLLIN) {
      char drain[64];
      while (read(t->wake_fd, drain, sizeof drain) > 0) {
      }
      t->interrupted = true;
      errno = EINTR;
      return -1;
    }
    if (!(fds[0].revents & (POLLIN | POLLHUP | POLLERR))) continue;
    unsigned char c;
    const ssize_t r = read(STDIN_FILENO, &c, 1);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return static_cast<int>(r);
    if (have > 0 && (c & 0xC0) != 0x80) have = 0;  // a broken sequence: start again here
    if (have == 0) need = utf8_length(c);
    t->pending[have++] = c;
    if (have == need) {
      *out = utf8_decode(t->pending, need);
      return 1;
    }
  }
}

unsigned terminal_width() {
  winsize ws{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 10) return ws.ws_col;
  return 80;
}

void list_in_columns(const std::vector<std::string> &names) {
  constexpr size_t kShown = 200;
  size_t wide = 0;
  for (size_t i = 0; i < names.size() && i < kShown; ++i) wide = std::max(wide, names[i].size());
  const size_t columns = std::max<size_t>(1, terminal_width() / (wide + 2));
  std::fputc('\n', stdout);
  for (size_t i = 0; i < names.size() && i < kShown; ++i) {
    std::fprintf(stdout, "%-*s", static_cast<int>(wide + 2), names[i].c_str());
    if ((i + 1) % columns == 0) std::fputc('\n', stdout);
  }
  if (std::min(names.size(), kShown) % columns != 0) std::fputc('\n', stdout);
  if (names.size() > kShown) std::fprintf(stdout, "... (%zu names)\n", names.size());
}

// What the reference says of a name: each declaration with its one-line description.
bool show_docs(const Terminal &t, const std::string &name) {
  const std::vector<NameDoc> *docs = t.index->docs(name);
  if (!docs || docs->empty()) return false;
  std::fputc('\n', stdout);
  for (const NameDoc &d : *docs) {
    std::fprintf(stdout, "%s\n", d.declaration.c_str());
    if (!d.summary.empty()) std::fprintf(stdout, "    %s\n", d.summary.c_str());
  }
  return true;
}

unsigned char complete(EditLine *el, int) {
  Terminal *t = terminal(el);
  const LineInfo *li = el_line(el);
  const std::string before(li->buffer, li->cursor);
  const size_t start = word_start(before, before.size());
  const std::string prefix = before.substr(start);
  const bool second = before == t->last_tab;
  t->last_tab = before;
  const bool member = start > 0 && before[start - 1] == '.';
  if (prefix.empty() && !member) {
    el_insertstr(el, "  ");  // a Tab at the start of a word indents
    t->last_tab.clear();
    return CC_REFRESH;
  }
  std::vector<std::string> found;
  if (member) {
    // The members of a variable of the session, from its type.
    const size_t owner = word_start(before, start - 1);
    const std::string variable = before.substr(owner, start - 1 - owner);
    for (const std::string &n : t->session->member_names(variable))
      if (n.rfind(prefix, 0) == 0) found.push_back(n);
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
  } else {
    found = t->index->matches(prefix, t->session->declared_names());
  }
  if (found.empty()) return CC_REFRESH_BEEP;
  const std::string common = common_prefix(found);
  if (common.size() > prefix.size()) {
    el_insertstr(el, common.substr(prefix.size()).c_str());
    t->last_tab = before + common.substr(prefix.size());
    return CC_REFRESH;
  }
  // The word is complete: a second Tab lists what else it could become, and describes it when
  // it is itself a name the reference knows.
  if (found.size() == 1)
    return !member && show_docs(*t, found.front()) ? CC_REDISPLAY : CC_REFRESH_BEEP;
  if (!second) return CC_REFRESH_BEEP;
  list_in_columns(found);
  if (!member) show_docs(*t, prefix);
  return CC_REDISPLAY;
}

void make_folders(const std::string &path) {
  for (size_t at = 1; (at = path.find('/', at)) != std::string::npos; ++at)
    mkdir(path.substr(0, at).c_str(), 0700);
}

termios g_saved_modes;
bool g_modes_saved = false;

// A signal that ends the process while a line is edited must not leave the terminal raw.
void restore_modes() {
  if (g_modes_saved) tcsetattr(STDIN_FILENO, TCSANOW, &g_saved_modes);
}

void use_utf8_characters() {
  const char *set = std::setlocale(LC_CTYPE, "");
  if (!set || std::strcmp(set, "C") == 0 || std::strcmp(set, "POSIX") == 0)
    std::setlocale(LC_CTYPE, "C.UTF-8");
}

}  // namespace

std::string history_path() {
  const char *data = std::getenv("XDG_DATA_HOME");
  if (data && *data == '/') return std::string(data) + "/velloc/history";
  const char *home = std::getenv("HOME");
  if (home && *home == '/') return std::string(home) + "/.local/share/velloc/history";
  return "";
}

int run_terminal(ReplSession &session, const CompletionIndex &index, int wake_fd) {
  use_utf8_characters();
  g_modes_saved = tcgetattr(STDIN_FILENO, &g_saved_modes) == 0;
  set_ending_hook(restore_modes);

  Terminal t{&session, &index, wake_fd};
  EditLine *el = el_init("velloc", stdin, stdout, stderr);
  HistEvent ev;
  History *hist = history_init();
  history(hist, &ev, H_SETSIZE, kHistorySize);
  history(hist, &ev, H_SETUNIQUE, 1);
  const std::string hist_file = history_path();
  if (!hist_file.empty()) history(hist, &ev, H_LOAD, hist_file.c_str());
  el_set(el, EL_CLIENTDATA, &t);
  el_set(el, EL_EDITOR, "emacs");
  // Stopping (Ctrl-Z), going on and resizing keep the terminal right; SIGINT, SIGTERM and
  // SIGHUP stay blocked here and go to the signal thread as before.
  el_set(el, EL_SIGNAL, 1);
  el_set(el, EL_PROMPT, prompt);
  el_set(el, EL_HIST, history, hist);
  el_set(el, EL_GETCFN, read_char);
  // The wide form keeps the names as given; the narrow one copies them and never frees them.
  el_wset(el, EL_ADDFN, L"velloc-complete", L"Complete the name before the cursor", complete);
  el_set(el, EL_BIND, "^I", "velloc-complete", nullptr);
  el_source(el, nullptr);  // the user's ~/.editrc

  std::printf("%s. Tab completes a name, Ctrl-D leaves.\n", version_text().c_str());
  std::fflush(stdout);
  std::string input;
  for (;;) {
    t.continuing = !input.empty();
    // A Ctrl-C that stopped the last input is no reason to drop this line.
    char drain[64];
    while (read(wake_fd, drain, sizeof drain) > 0) {
    }
    int count = 0;
    const char *line = el_gets(el, &count);
    if (t.interrupted) {  // Ctrl-C drops what was typed
      t.interrupted = false;
      input.clear();
      std::fputs("\n", stdout);
      continue;
    }
    if (!line || count <= 0) {
      std::fputs("\n", stdout);
      break;
    }
    input += line;
    if (input.back() != '\n') input += '\n';
    if (!input_complete(input)) continue;
    std::string entry = input;
    while (!entry.empty() && entry.back() == '\n') entry.pop_back();
    input.clear();
    if (entry.find_first_not_of(" \t\n") == std::string::npos) continue;
    history(hist, &ev, H_ENTER, entry.c_str());
    if (!hist_file.empty()) {
      // What was typed is the user's alone: the file is made 0600 before anything is in it.
      make_folders(hist_file);
      if (const int fd = open(hist_file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600); fd >= 0)
        close(fd);
      chmod(hist_file.c_str(), 0600);
      history(hist, &ev, H_SAVE, hist_file.c_str());
    }
    session.run(entry);  // its errors are shown; the session goes on
    std::fflush(stdout);
    std::fflush(stderr);
    if (exit_requested()) break;
  }
  el_end(el);
  history_end(hist);
  set_ending_hook(nullptr);
  return exit_requested() ? exit_status() : 0;
}

}  // namespace kx::host
