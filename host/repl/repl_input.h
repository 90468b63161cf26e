// Reading what a user types at the prompt: whether an input is whole yet, what kind of input it
// is, and the word being completed. Only the lexical shape is looked at here; the compiler
// decides everything else.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "kx_platform.h"

namespace kx::host {

// False while a bracket, a string or a block comment is still open: the input goes on on the
// next line. Text with more closing than opening brackets is whole (the compiler reports it).
KX_EXPORT bool input_complete(std::string_view text);

enum class InputKind {
  Empty,        // nothing but blanks and comments
  Declaration,  // class, interface, enum, funcdef, typedef, namespace, import, ...
  Function,     // a function definition: TYPE NAME(...) { ... }
  Variable,     // a variable declaration: TYPE NAME [= ...][, ...];
  Statement,    // anything else: an expression or statements
};

struct InputShape {
  InputKind kind = InputKind::Empty;
  std::string name;  // the declared name, for Declaration (when it has one), Function, Variable
};

KX_EXPORT InputShape classify_input(std::string_view text);

// A variable declaration `T a = x, b = y;` as one declaration per variable ("T a = x;",
// "T b = y;"), each keeping the place of its text in the input (blanks stand for the rest), so
// that messages point into it. A declaration of one variable comes back as it is.
KX_EXPORT std::vector<std::string> split_variable_list(std::string_view text);

// Where the first top-level unit of the input ends (past its semicolon, or past the brace that
// closes it), when more follows; npos when the input is one unit.
KX_EXPORT size_t first_unit_end(std::string_view text);

// The first and the last token of the input, comments left out; empty when there is none.
KX_EXPORT std::string first_token(std::string_view text);
KX_EXPORT std::string last_token(std::string_view text);

// The input without trailing blanks, comments and semicolons (an expression to evaluate).
KX_EXPORT std::string strip_trailing_semicolons(std::string_view text);

// The start of the identifier that ends at `cursor` (cursor itself when there is none).
KX_EXPORT size_t word_start(std::string_view line, size_t cursor);

}  // namespace kx::host
