// A compile message of the JScript front end, written as the platform's compiler writes it.
#pragma once

#include <stdexcept>
#include <string>

namespace kx::dotnet::jsc {

// Numbers from the language's list of syntax errors.
enum ErrorNumber : int {
  kSyntaxError = 1002,
  kExpectedColon = 1003,
  kExpectedSemicolon = 1004,
  kExpectedLParen = 1005,
  kExpectedRParen = 1006,
  kExpectedRBracket = 1007,
  kExpectedLBrace = 1008,
  kExpectedRBrace = 1009,
  kExpectedIdentifier = 1010,
  kExpectedAssign = 1011,
  kInvalidCharacter = 1014,
  kUnterminatedString = 1015,
  kUnterminatedComment = 1016,
  kReturnOutsideFunction = 1018,
  kBreakOutsideLoop = 1019,
  kContinueOutsideLoop = 1020,
  kExpectedHexDigit = 1023,
  kExpectedWhile = 1024,
  kLabelRedefined = 1025,
  kLabelNotFound = 1026,
  kDuplicateDefault = 1027,
  kExpectedPropertyName = 1028,
  kExpectedCcEnd = 1029,
  kExpectedConstant = 1031,
  kExpectedAt = 1032,
  kExpectedCatch = 1033,
  kThrowNeedsExpression = 1035,
  // Numbers of the language's list of semantic errors.
  kNotAccessible = 1123,
  kMustImplementMethod = 1128,
  kNeedInterface = 1129,
  kTypeCannotBeExtended = 1134,
  kNoSuchMember = 1151,
  kHidesAbstractInBase = 1172,
  kMethodInBaseIsFinal = 1174,
  kOverrideAndHideUsedTogether = 1178,
  kNoMethodInBaseToOverride = 1180,
  kIllegalUseOfSuper = 1189,
  kFinalPrecludesAbstract = 1209,
  kCannotInstantiateAbstractClass = 1214,
};

struct Diagnostic {
  int line = 1;
  int column = 1;
  int number = kSyntaxError;
  std::u16string text;

  // "(line,column) : error JSnnnn: text"
  std::u16string format() const;
};

// Thrown by the lexer and the parser at the first error.
struct CompileError : std::exception {
  explicit CompileError(Diagnostic d) : diag(std::move(d)) {}
  const char *what() const noexcept override { return "JScript compile error"; }
  Diagnostic diag;
};

// The text the language gives each number above.
std::u16string error_text(int number);

}  // namespace kx::dotnet::jsc
