// Splits JScript .NET source into tokens, each with its line and column (1-based, in UTF-16
// units) and whether a line break precedes it (for automatic semicolons).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kx::dotnet::jsc {

// Cc: a conditional-compilation word after '@' (text without the '@': "if", "set", "cc_on",
// "_jscript_version", ...).
enum class Tok { End, Ident, Number, String, Regex, Punct, Cc };

struct Token {
  Tok kind = Tok::End;
  std::u16string text;  // identifiers and punctuators as written; literals with their quotes
  int line = 1;
  int column = 1;
  bool newline_before = false;

  bool is(std::u16string_view p) const {
    return (kind == Tok::Punct || kind == Tok::Ident) && text == p;
  }
};

// The whole source as tokens, ending with one Tok::End. Throws CompileError.
std::vector<Token> tokenize(std::u16string_view source);

// Words that cannot name a variable.
bool is_reserved_word(std::u16string_view word);

}  // namespace kx::dotnet::jsc
