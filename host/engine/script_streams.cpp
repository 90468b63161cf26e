// print, write and eprint for every primitive; standard input by lines or whole.
#include "engine/script_streams.h"

#include <angelscript.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "abi/host_state.h"
#include "engine/number_text.h"
#include "engine/registration.h"

using namespace AngelScript;

namespace kx::host {
namespace {

// Numbers as the prompt and string + number write them: integers in full, floating point as the
// shortest text that reads back as the same value.
template <typename T>
std::string text_of(T v) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}
std::string text_of(double v) { return shortest_double_text(v); }
std::string text_of(float v) { return shortest_float_text(v); }
std::string text_of(bool v) { return v ? "true" : "false"; }

// Standard output is flushed at every print so that it keeps its order with standard error
// (where the host's messages go) when both go to one file.
void put(FILE *to, const std::string &text, bool newline) {
  std::fwrite(text.data(), 1, text.size(), to);
  if (newline) std::fputc('\n', to);
  std::fflush(to);
}

template <typename T>
void print_of(T v) {
  put(stdout, text_of(v), true);
}
template <typename T>
void write_of(T v) {
  put(stdout, text_of(v), false);
}
template <typename T>
void eprint_of(T v) {
  put(stderr, text_of(v), true);
}
// Taken by reference, as the engine hands strings over.
void print_string(const std::string &v) { put(stdout, v, true); }
void write_string(const std::string &v) { put(stdout, v, false); }
void eprint_string(const std::string &v) { put(stderr, v, true); }

// Standard input, read through the C library's stdin so that lines and whole reads share one
// buffer.
std::string read_line() {
  std::string out;
  char *line = nullptr;
  size_t cap = 0;
  const ssize_t n = getline(&line, &cap, stdin);
  if (n > 0) out.assign(line, static_cast<size_t>(n));
  std::free(line);
  if (!out.empty() && out.back() == '\n') out.pop_back();
  if (!out.empty() && out.back() == '\r') out.pop_back();
  if (n < 0 && std::ferror(stdin)) {
    set_last_errno(errno);
    std::clearerr(stdin);
  }
  return out;
}

bool end_of_input() {
  const int c = std::getc(stdin);
  if (c == EOF) {
    std::clearerr(stdin);  // a terminal may give more after Ctrl-D
    return true;
  }
  std::ungetc(c, stdin);
  return false;
}

std::string read_input() {
  std::string out;
  char buf[1 << 16];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, stdin)) > 0) out.append(buf, n);
  if (std::ferror(stdin)) set_last_errno(errno);
  std::clearerr(stdin);
  return out;
}

}  // namespace

bool register_script_streams(asIScriptEngine *e) {
  // Every integer widens to int64 or uint64 without ambiguity.
  const ScriptFunction fns[] = {
      {"void print(const string &in text)", asFUNCTION(print_string)},
      {"void print(int64 value)", asFUNCTIONPR(print_of, (asINT64), void)},
      {"void print(uint64 value)", asFUNCTIONPR(print_of, (asQWORD), void)},
      {"void print(double value)", asFUNCTIONPR(print_of, (double), void)},
      {"void print(float value)", asFUNCTIONPR(print_of, (float), void)},
      {"void print(bool value)", asFUNCTIONPR(print_of, (bool), void)},
      {"void write(const string &in text)", asFUNCTION(write_string)},
      {"void write(int64 value)", asFUNCTIONPR(write_of, (asINT64), void)},
      {"void write(uint64 value)", asFUNCTIONPR(write_of, (asQWORD), void)},
      {"void write(double value)", asFUNCTIONPR(write_of, (double), void)},
      {"void write(float value)", asFUNCTIONPR(write_of, (float), void)},
      {"void write(bool value)", asFUNCTIONPR(write_of, (bool), void)},
      {"void eprint(const string &in text)", asFUNCTION(eprint_string)},
      {"void eprint(int64 value)", asFUNCTIONPR(eprint_of, (asINT64), void)},
      {"void eprint(uint64 value)", asFUNCTIONPR(eprint_of, (asQWORD), void)},
      {"void eprint(double value)", asFUNCTIONPR(eprint_of, (double), void)},
      {"void eprint(float value)", asFUNCTIONPR(eprint_of, (float), void)},
      {"void eprint(bool value)", asFUNCTIONPR(eprint_of, (bool), void)},
      {"string read_line()", asFUNCTION(read_line)},
      {"bool end_of_input()", asFUNCTION(end_of_input)},
      {"string read_input()", asFUNCTION(read_input)},
  };
  return register_functions(e, fns);
}

}  // namespace kx::host
