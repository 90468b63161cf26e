#include "jsc_diagnostic.h"

namespace kx::dotnet::jsc {

namespace {

std::u16string decimal(int v) {
  std::string s = std::to_string(v);
  return std::u16string(s.begin(), s.end());
}

}  // namespace

std::u16string Diagnostic::format() const {
  return u"(" + decimal(line) + u"," + decimal(column) + u") : error JS" + decimal(number) + u": " +
         text;
}

std::u16string error_text(int number) {
  switch (number) {
    case kExpectedColon:
      return u"Expected ':'";
    case kExpectedSemicolon:
      return u"Expected ';'";
    case kExpectedLParen:
      return u"Expected '('";
    case kExpectedRParen:
      return u"Expected ')'";
    case kExpectedRBracket:
      return u"Expected ']'";
    case kExpectedLBrace:
      return u"Expected '{'";
    case kExpectedRBrace:
      return u"Expected '}'";
    case kExpectedIdentifier:
      return u"Expected identifier";
    case kExpectedAssign:
      return u"Expected '='";
    case kInvalidCharacter:
      return u"Invalid character";
    case kUnterminatedString:
      return u"Unterminated string constant";
    case kUnterminatedComment:
      return u"Unterminated comment";
    case kReturnOutsideFunction:
      return u"'return' statement outside of function";
    case kBreakOutsideLoop:
      return u"Can't have 'break' outside of loop";
    case kContinueOutsideLoop:
      return u"Can't have 'continue' outside of loop";
    case kExpectedHexDigit:
      return u"Expected hexadecimal digit";
    case kExpectedWhile:
      return u"Expected 'while'";
    case kLabelRedefined:
      return u"Label redefined";
    case kLabelNotFound:
      return u"Label not found";
    case kDuplicateDefault:
      return u"'default' can only appear once in a 'switch' statement";
    case kExpectedPropertyName:
      return u"Expected identifier, string or number";
    case kExpectedCcEnd:
      return u"Expected '@end'";
    case kExpectedConstant:
      return u"Expected constant";
    case kExpectedAt:
      return u"Expected '@'";
    case kExpectedCatch:
      return u"Expected 'catch'";
    case kThrowNeedsExpression:
      return u"Throw must be followed by an expression on the same source line";
    default:
      return u"Syntax error";
  }
}

}  // namespace kx::dotnet::jsc
