#include "engine/script_string.h"

#include <angelscript.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <new>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/direct_calls.h"
#include "engine/number_text.h"

using namespace AngelScript;

namespace kx::host {

namespace {

using std::string;

// ---- formatting ----

struct Flags {
  bool left = false, zero = false, plus = false, space = false, hex = false, upper = false,
       exponent = false;
};

Flags parse_flags(const string &options) {
  Flags f;
  for (char c : options) {
    switch (c) {
      case 'l':
        f.left = true;
        break;
      case '0':
        f.zero = true;
        break;
      case '+':
        f.plus = true;
        break;
      case ' ':
        f.space = true;
        break;
      case 'h':
        f.hex = true;
        break;
      case 'H':
        f.hex = f.upper = true;
        break;
      case 'e':
        f.exponent = true;
        break;
      case 'E':
        f.exponent = f.upper = true;
        break;
      default:
        break;
    }
  }
  return f;
}

// Sign, then digits padded to width as printf pads: spaces on the left (or right with 'l'), or
// zeros between the sign and the digits with '0' where the digits are a number.
string pad(string sign, string digits, const Flags &f, unsigned width, bool numeric) {
  width = std::min(width, kMaxFieldWidth);
  const std::size_t len = sign.size() + digits.size();
  if (len >= width) return sign + digits;
  const std::size_t fill = width - len;
  if (f.left) return sign + digits + string(fill, ' ');
  if (f.zero && numeric) return sign + string(fill, '0') + digits;
  return string(fill, ' ') + sign + digits;
}

string sign_of(bool negative, const Flags &f) {
  if (negative) return "-";
  if (f.plus) return "+";
  if (f.space) return " ";
  return "";
}

string upper(string s) {
  for (char &c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

template <typename T>
string digits_of(T magnitude, int base) {
  char buf[72];  // 64 binary digits at most
  const auto r = std::to_chars(buf, buf + sizeof buf, magnitude, base);
  return string(buf, r.ptr);
}

}  // namespace

string format_int(int64_t value, const string &options, unsigned width) {
  const Flags f = parse_flags(options);
  if (f.hex) {  // the two's complement bits, as printf's %llx shows a negative value
    string d = digits_of(static_cast<uint64_t>(value), 16);
    return pad("", f.upper ? upper(d) : d, f, width, true);
  }
  const uint64_t magnitude =
      value < 0 ? uint64_t{0} - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  return pad(sign_of(value < 0, f), digits_of(magnitude, 10), f, width, true);
}

string format_uint(uint64_t value, const string &options, unsigned width) {
  const Flags f = parse_flags(options);
  string d = digits_of(value, f.hex ? 16 : 10);
  return pad("", f.upper ? upper(d) : d, f, width, true);  // no sign, as printf's %llu
}

string format_float(double value, const string &options, unsigned width, unsigned precision) {
  const Flags f = parse_flags(options);
  const bool negative = std::signbit(value) && !std::isnan(value);
  if (!std::isfinite(value)) {
    const string word = std::isnan(value) ? "nan" : "inf";
    return pad(sign_of(negative, f), f.upper ? upper(word) : word, f, width, false);
  }
  // Fixed notation of 1e308 has 309 digits before the point; the buffer grows to fit.
  const int digits = static_cast<int>(std::min(precision, kMaxFieldWidth));
  const auto format = f.exponent ? std::chars_format::scientific : std::chars_format::fixed;
  string text(400 + static_cast<std::size_t>(digits), '\0');
  const auto r =
      std::to_chars(text.data(), text.data() + text.size(), std::fabs(value), format, digits);
  text.resize(static_cast<std::size_t>(r.ptr - text.data()));
  return pad(sign_of(negative, f), f.upper ? upper(text) : text, f, width, true);
}

string number_text(double value) { return shortest_double_text(value); }

namespace {

int digit_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  return 99;
}

// Digits in base 10 or 16 from text[i]; the value wraps modulo 2^64 as the integer types do.
uint64_t read_digits(const string &text, std::size_t &i, unsigned base, bool &any) {
  uint64_t v = 0;
  any = false;
  for (; i < text.size(); ++i) {
    const int d = digit_value(text[i]);
    if (d >= static_cast<int>(base)) break;
    v = v * base + static_cast<uint64_t>(d);
    any = true;
  }
  return v;
}

}  // namespace

int64_t parse_int(const string &text, unsigned base, unsigned *consumed) {
  if (consumed) *consumed = 0;
  if (base != 10 && base != 16) return 0;
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  bool any;
  const uint64_t v = read_digits(text, i, base, any);
  if (!any) return 0;
  if (consumed) *consumed = static_cast<unsigned>(i);
  return static_cast<int64_t>(negative ? uint64_t{0} - v : v);
}

uint64_t parse_uint(const string &text, unsigned base, unsigned *consumed) {
  if (consumed) *consumed = 0;
  if (base != 10 && base != 16) return 0;
  std::size_t i = 0;
  bool any;
  const uint64_t v = read_digits(text, i, base, any);
  if (any && consumed) *consumed = static_cast<unsigned>(i);
  return any ? v : 0;
}

namespace {

// Decimal exponent of the first significant digit of a number's text (digits, a point, digits,
// an exponent), to tell a value too large for a double from one too small.
long leading_exponent(const char *p, const char *end) {
  long int_digits = 0, frac_digits = 0, lead_int = -1, lead_frac = 0;
  bool point = false;
  for (; p < end && (std::isdigit(static_cast<unsigned char>(*p)) || *p == '.'); ++p) {
    if (*p == '.') {
      point = true;
    } else if (!point) {
      if (*p != '0' && lead_int < 0) lead_int = int_digits;
      ++int_digits;
    } else {
      ++frac_digits;
      if (*p != '0' && lead_int < 0 && lead_frac == 0) lead_frac = frac_digits;
    }
  }
  long e = 0;
  if (p < end && (*p == 'e' || *p == 'E')) {
    ++p;
    const bool negative = p < end && *p == '-';
    if (p < end && (*p == '-' || *p == '+')) ++p;
    for (; p < end && std::isdigit(static_cast<unsigned char>(*p)); ++p)
      e = std::min(e * 10 + (*p - '0'), 100000L);
    if (negative) e = -e;
  }
  return (lead_int >= 0 ? int_digits - 1 - lead_int : -lead_frac) + e;
}

}  // namespace

double parse_float(const string &text, unsigned *consumed) {
  if (consumed) *consumed = 0;
  const char *begin = text.data(), *end = text.data() + text.size();
  const char *p = begin;
  // from_chars takes '-' only; a '+' is skipped for it, but "+-5" is no number.
  if (p < end && *p == '+' && !(p + 1 < end && p[1] == '-')) ++p;
  double v = 0;
  const auto r = std::from_chars(p, end, v);
  if (r.ec == std::errc::invalid_argument) return 0;
  if (r.ec == std::errc::result_out_of_range) {  // from_chars leaves v alone then
    const bool negative = *p == '-';
    const double magnitude = leading_exponent(p + (negative ? 1 : 0), r.ptr) < 0 ? 0.0 : HUGE_VAL;
    v = negative ? -magnitude : magnitude;
  }
  if (consumed) *consumed = static_cast<unsigned>(r.ptr - begin);
  return v;
}

namespace {

// ---- calls through the engine's generic convention ----
//
// The engine's native convention marshals every call through a general routine that inspects
// each parameter's type; the generic one hands a context to a function that knows its
// signature. generic<F, kind> reads F's arguments from that context and writes its result
// straight into the return location, so a string result is built in place.

enum class Obj { none, first, last };

template <typename T>
T argument(asIScriptGeneric *g, asUINT i) {
  if constexpr (std::is_reference_v<T>)
    return *static_cast<std::remove_reference_t<T> *>(g->GetArgAddress(i));
  else if constexpr (std::is_pointer_v<T>)  // a uint &out parameter
    return static_cast<T>(g->GetArgAddress(i));
  else
    return *static_cast<T *>(g->GetAddressOfArg(i));
}

template <typename R, typename Call>
void give(asIScriptGeneric *g, Call &&call) {
  if constexpr (std::is_void_v<R>) {
    call();
  } else if constexpr (std::is_lvalue_reference_v<R>) {
    g->SetReturnAddress(&call());
  } else if constexpr (std::is_pointer_v<R>) {  // a uint8 & result, null with an exception set
    g->SetReturnAddress(call());
  } else if constexpr (std::is_class_v<R>) {
    new (g->GetAddressOfReturnLocation()) R(call());
  } else if constexpr (std::is_same_v<R, bool>) {
    g->SetReturnByte(call() ? 1 : 0);
  } else if constexpr (std::is_same_v<R, double>) {
    g->SetReturnDouble(call());
  } else if constexpr (sizeof(R) == 8) {
    g->SetReturnQWord(static_cast<asQWORD>(call()));
  } else {
    g->SetReturnDWord(static_cast<asDWORD>(call()));
  }
}

template <typename Sig>
struct Signature;
template <typename R, typename... A>
struct Signature<R (*)(A...)> {
  using Result = R;
  using Args = std::tuple<A...>;
};

template <auto F, Obj kind, std::size_t... I>
void call_generic(asIScriptGeneric *g, std::index_sequence<I...>) {
  using S = Signature<decltype(F)>;
  using Args = typename S::Args;
  constexpr std::size_t n = sizeof...(I);
  auto one = [g]<std::size_t k>() -> decltype(auto) {
    using T = std::tuple_element_t<k, Args>;
    if constexpr ((kind == Obj::first && k == 0) || (kind == Obj::last && k + 1 == n))
      return static_cast<T>(*static_cast<std::remove_reference_t<T> *>(g->GetObject()));
    else
      return argument<T>(g, static_cast<asUINT>(kind == Obj::first ? k - 1 : k));
  };
  give<typename S::Result>(g,
                           [&]() -> decltype(auto) { return F(one.template operator()<I>()...); });
}

template <auto F, Obj kind = Obj::none>
void generic(asIScriptGeneric *g) {
  constexpr std::size_t n = std::tuple_size_v<typename Signature<decltype(F)>::Args>;
  call_generic<F, kind>(g, std::make_index_sequence<n>{});
}

// ---- calls straight from the script's stack ----
//
// direct<F, kind> is generic<F, kind> for the runner of direct_calls.h: the same function, its
// arguments read from the words the engine pushed, its result put where the engine would.

template <typename R, typename Call>
void put(void *ret, asQWORD *value, Call &&call) {
  if constexpr (std::is_void_v<R>) {
    call();
  } else if constexpr (std::is_lvalue_reference_v<R>) {
    *value = reinterpret_cast<asPWORD>(&call());
  } else if constexpr (std::is_class_v<R>) {
    new (ret) R(call());
  } else if constexpr (std::is_same_v<R, bool>) {
    *value = call() ? 1 : 0;
  } else if constexpr (std::is_floating_point_v<R>) {
    const R r = call();
    std::memcpy(value, &r, sizeof r);
  } else if constexpr (sizeof(R) == 8) {
    *value = static_cast<asQWORD>(call());
  } else {
    *value = static_cast<asDWORD>(call());
  }
}

template <typename Args, Obj kind, std::size_t k>
constexpr bool is_object_arg() {
  return (kind == Obj::first && k == 0) || (kind == Obj::last && k + 1 == std::tuple_size_v<Args>);
}

// Words before argument k on the stack (the object is not among them).
template <typename Args, Obj kind, std::size_t k>
constexpr int words_before() {
  return []<std::size_t... J>(std::index_sequence<J...>) {
    return (0 + ... +
            (is_object_arg<Args, kind, J>() ? 0 : stack_words_of<std::tuple_element_t<J, Args>>()));
  }
  (std::make_index_sequence<k>{});
}

template <auto F, Obj kind, std::size_t... I>
void call_direct(void *obj, void *ret, asDWORD *args, asQWORD *value, std::index_sequence<I...>) {
  using S = Signature<decltype(F)>;
  using Args = typename S::Args;
  auto one = [obj, args]<std::size_t k>() -> decltype(auto) {
    using T = std::tuple_element_t<k, Args>;
    if constexpr (is_object_arg<Args, kind, k>())
      return static_cast<T>(*static_cast<std::remove_reference_t<T> *>(obj));
    else
      return stack_argument<T>(args + words_before<Args, kind, k>());
  };
  put<typename S::Result>(ret, value,
                          [&]() -> decltype(auto) { return F(one.template operator()<I>()...); });
}

template <auto F, Obj kind = Obj::none>
bool direct(const void *, void *obj, void *ret, asDWORD *args, asQWORD *value) {
  using Args = typename Signature<decltype(F)>::Args;
  call_direct<F, kind>(obj, ret, args, value, std::make_index_sequence<std::tuple_size_v<Args>>{});
  return true;
}

template <auto F, Obj kind = Obj::none>
constexpr int direct_words() {
  using Args = typename Signature<decltype(F)>::Args;
  return words_before<Args, kind, std::tuple_size_v<Args>>();
}

// ---- the registered functions ----

class StringFactory : public asIStringFactory {
 public:
  const void *GetStringConstant(const char *data, asUINT length) override {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = constants_.try_emplace(string(data, length), 0).first;
    ++it->second;
    return &it->first;
  }
  int ReleaseStringConstant(const void *str) override {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = constants_.find(*static_cast<const string *>(str));
    if (it == constants_.end()) return asERROR;
    if (--it->second == 0) constants_.erase(it);
    return asSUCCESS;
  }
  int GetRawStringData(const void *str, char *data, asUINT *length) const override {
    const string &s = *static_cast<const string *>(str);
    if (length) *length = static_cast<asUINT>(s.size());
    if (data) std::memcpy(data, s.data(), s.size());
    return asSUCCESS;
  }

 private:
  std::mutex mutex_;
  std::map<string, int> constants_;  // node-based: a constant stays where it was handed out
};

StringFactory &factory() {
  static StringFactory *f = new StringFactory;  // engines may release constants at exit
  return *f;
}

void raise(const char *what) {
  if (asIScriptContext *ctx = asGetActiveContext()) ctx->SetException(what);
}

void construct(asIScriptGeneric *g) { new (g->GetObject()) string(); }
void copy_construct(asIScriptGeneric *g) {
  new (g->GetObject()) string(*static_cast<const string *>(g->GetArgAddress(0)));
}
void destruct(asIScriptGeneric *g) { static_cast<string *>(g->GetObject())->~string(); }

bool construct_direct(const void *, void *obj, void *, asDWORD *, asQWORD *) {
  new (obj) string();
  return true;
}
bool copy_construct_direct(const void *, void *obj, void *, asDWORD *args, asQWORD *) {
  new (obj) string(stack_argument<const string &>(args));
  return true;
}
bool destruct_direct(const void *, void *obj, void *, asDWORD *, asQWORD *) {
  static_cast<string *>(obj)->~string();
  return true;
}

string &assign(const string &other, string &s) { return s = other; }
string &append(const string &other, string &s) { return s += other; }

bool equals(const string &a, const string &b) { return a == b; }
int compare(const string &a, const string &b) {
  const int c = a.compare(b);
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}
string concat(const string &a, const string &b) {
  string r;
  r.reserve(a.size() + b.size());
  return r.append(a).append(b);
}

asUINT length(const string &s) { return static_cast<asUINT>(s.size()); }
void resize(asUINT n, string &s) { s.resize(n); }
bool is_empty(const string &s) { return s.empty(); }

char *char_at(asUINT i, string &s) {
  if (i >= s.size()) {
    raise("Out of range");
    return nullptr;
  }
  return &s[i];
}

// Numbers joined to strings: integers in full, floating point as the shortest text that reads
// back as the same value. The text is made first, so that the result is sized once.
struct NumberText {
  char buf[32];
  string spill;  // the floating-point forms come as strings
  std::string_view text;
};

template <typename T>
void make_text(T v, NumberText &n) {
  if constexpr (std::is_same_v<T, bool>) {
    n.text = v ? "true" : "false";
  } else if constexpr (std::is_floating_point_v<T>) {
    n.spill = std::is_same_v<T, float> ? shortest_float_text(v) : number_text(v);
    n.text = n.spill;
  } else {
    const auto r = std::to_chars(n.buf, n.buf + sizeof n.buf, v);
    n.text = std::string_view(n.buf, static_cast<std::size_t>(r.ptr - n.buf));
  }
}

template <typename T>
string &assign_number(T v, string &s) {
  NumberText n;
  make_text(v, n);
  return s.assign(n.text);
}
template <typename T>
string &append_number(T v, string &s) {
  NumberText n;
  make_text(v, n);
  return s.append(n.text);
}
template <typename T>
string number_after(const string &s, T v) {
  NumberText n;
  make_text(v, n);
  string r;
  r.reserve(s.size() + n.text.size());
  r.append(s).append(n.text);
  return r;
}
template <typename T>
string number_before(T v, const string &s) {
  NumberText n;
  make_text(v, n);
  string r;
  r.reserve(s.size() + n.text.size());
  r.append(n.text).append(s);
  return r;
}

string substr(asUINT start, int count, const string &s) {
  if (start >= s.size() || count == 0) return string();
  return s.substr(start, count < 0 ? string::npos : static_cast<std::size_t>(count));
}

int found(std::size_t pos) { return pos == string::npos ? -1 : static_cast<int>(pos); }
std::size_t from_end(int start) {
  return start < 0 ? string::npos : static_cast<std::size_t>(start);
}

int find_first(const string &sub, asUINT start, const string &s) {
  return found(s.find(sub, start));
}
int find_first_of(const string &set, asUINT start, const string &s) {
  return found(s.find_first_of(set, start));
}
int find_first_not_of(const string &set, asUINT start, const string &s) {
  return found(s.find_first_not_of(set, start));
}
int find_last(const string &sub, int start, const string &s) {
  return found(s.rfind(sub, from_end(start)));
}
int find_last_of(const string &set, int start, const string &s) {
  return found(s.find_last_of(set, from_end(start)));
}
int find_last_not_of(const string &set, int start, const string &s) {
  return found(s.find_last_not_of(set, from_end(start)));
}

void insert(asUINT pos, const string &other, string &s) {
  if (pos > s.size()) return raise("Out of range");
  s.insert(pos, other);
}

void erase(asUINT pos, int count, string &s) {
  if (pos > s.size()) return raise("Out of range");
  s.erase(pos, count < 0 ? string::npos : static_cast<std::size_t>(count));
}

// The three that can raise, straight from the stack: when they would raise, the interpreter is
// left the call, which raises where the script is.
bool char_at_direct(const void *, void *obj, void *, asDWORD *args, asQWORD *value) {
  string &s = *static_cast<string *>(obj);
  const asUINT i = stack_argument<asUINT>(args);
  if (i >= s.size()) return false;
  *value = reinterpret_cast<asPWORD>(&s[i]);
  return true;
}
bool insert_direct(const void *, void *obj, void *, asDWORD *args, asQWORD *) {
  string &s = *static_cast<string *>(obj);
  const asUINT pos = stack_argument<asUINT>(args);
  if (pos > s.size()) return false;
  s.insert(pos, stack_argument<const string &>(args + 1));
  return true;
}
bool erase_direct(const void *, void *obj, void *, asDWORD *args, asQWORD *) {
  string &s = *static_cast<string *>(obj);
  const asUINT pos = stack_argument<asUINT>(args);
  if (pos > s.size()) return false;
  erase(pos, stack_argument<int>(args + 1), s);
  return true;
}

string script_format_int(int64_t v, const string &options, asUINT width) {
  return format_int(v, options, width);
}
string script_format_uint(uint64_t v, const string &options, asUINT width) {
  return format_uint(v, options, width);
}
string script_format_float(double v, const string &options, asUINT width, asUINT precision) {
  return format_float(v, options, width, precision);
}
int64_t script_parse_int(const string &text, asUINT base, asUINT *consumed) {
  return parse_int(text, base, consumed);
}
uint64_t script_parse_uint(const string &text, asUINT base, asUINT *consumed) {
  return parse_uint(text, base, consumed);
}
double script_parse_float(const string &text, asUINT *consumed) {
  return parse_float(text, consumed);
}

struct Method {
  const char *decl;
  asSFuncPtr fn;
  asDWORD conv;
  DirectCall direct = nullptr;
  int words = 0;
};

// A function both ways: through the engine's generic convention and straight from the stack.
template <auto F, Obj kind = Obj::none>
Method both(const char *decl) {
  return {decl, asFUNCTION((generic<F, kind>)), asCALL_GENERIC, &direct<F, kind>,
          direct_words<F, kind>()};
}

template <typename T>
void number_methods(const char *type, std::vector<Method> &out, std::vector<string> &decls) {
  const string t = type;
  decls.push_back("string &opAssign(" + t + ")");
  decls.push_back("string &opAddAssign(" + t + ")");
  decls.push_back("string opAdd(" + t + ") const");
  decls.push_back("string opAdd_r(" + t + ") const");
  out.push_back(both<assign_number<T>, Obj::last>(nullptr));
  out.push_back(both<append_number<T>, Obj::last>(nullptr));
  out.push_back(both<number_after<T>, Obj::first>(nullptr));
  out.push_back(both<number_before<T>, Obj::last>(nullptr));
}

bool check(asIScriptEngine *e, int r, const string &what) {
  if (r >= 0) return true;
  const string message = "cannot register " + what + " (" + std::to_string(r) + ")";
  e->WriteMessage("string", 0, 0, asMSGTYPE_ERROR, message.c_str());
  return false;
}

}  // namespace

bool register_script_string(asIScriptEngine *e) {
  bool good = check(
      e, e->RegisterObjectType("string", sizeof(string), asOBJ_VALUE | asGetTypeTraits<string>()),
      "string");
  if (!good) return false;
  good &= check(e, e->RegisterStringFactory("string", &factory()), "string factory");
  const struct {
    asEBehaviours behaviour;
    const char *decl, *what;
    asSFuncPtr fn;
    DirectCall direct;
    int words;
  } behaviours[] = {
      {asBEHAVE_CONSTRUCT, "void f()", "string()", asFUNCTION(construct), construct_direct, 0},
      {asBEHAVE_CONSTRUCT, "void f(const string &in)", "string(const string &in)",
       asFUNCTION(copy_construct), copy_construct_direct, AS_PTR_SIZE},
      {asBEHAVE_DESTRUCT, "void f()", "~string", asFUNCTION(destruct), destruct_direct, 0},
  };
  for (const auto &b : behaviours) {
    const int id = e->RegisterObjectBehaviour("string", b.behaviour, b.decl, b.fn, asCALL_GENERIC);
    good &= check(e, id, b.what);
    if (id >= 0 && !add_direct_call(e, id, b.direct, b.words))
      good &= check(e, asINVALID_DECLARATION, std::string("a direct call of ") + b.what);
  }

  std::vector<Method> methods = {
      both<assign, Obj::last>("string &opAssign(const string &in)"),
      both<append, Obj::last>("string &opAddAssign(const string &in)"),
      both<equals, Obj::first>("bool opEquals(const string &in) const"),
      both<compare, Obj::first>("int opCmp(const string &in) const"),
      both<concat, Obj::first>("string opAdd(const string &in) const"),
      both<length, Obj::last>("uint length() const"),
      both<resize, Obj::last>("void resize(uint)"),
      both<is_empty, Obj::last>("bool isEmpty() const"),
      {"uint8 &opIndex(uint)", asFUNCTION((generic<char_at, Obj::last>)), asCALL_GENERIC,
       char_at_direct, 1},
      {"const uint8 &opIndex(uint) const", asFUNCTION((generic<char_at, Obj::last>)),
       asCALL_GENERIC, char_at_direct, 1},
      both<substr, Obj::last>("string substr(uint start = 0, int count = -1) const"),
      both<find_first, Obj::last>("int findFirst(const string &in, uint start = 0) const"),
      both<find_first_of, Obj::last>("int findFirstOf(const string &in, uint start = 0) const"),
      both<find_first_not_of, Obj::last>(
          "int findFirstNotOf(const string &in, uint start = 0) const"),
      both<find_last, Obj::last>("int findLast(const string &in, int start = -1) const"),
      both<find_last_of, Obj::last>("int findLastOf(const string &in, int start = -1) const"),
      both<find_last_not_of, Obj::last>(
          "int findLastNotOf(const string &in, int start = -1) const"),
      {"void insert(uint pos, const string &in other)", asFUNCTION((generic<insert, Obj::last>)),
       asCALL_GENERIC, insert_direct, 1 + AS_PTR_SIZE},
      {"void erase(uint pos, int count = -1)", asFUNCTION((generic<erase, Obj::last>)),
       asCALL_GENERIC, erase_direct, 2},
  };
  std::vector<Method> numbers;
  std::vector<string> number_decls;
  number_methods<double>("double", numbers, number_decls);
  number_methods<float>("float", numbers, number_decls);
  number_methods<int64_t>("int64", numbers, number_decls);
  number_methods<uint64_t>("uint64", numbers, number_decls);
  number_methods<bool>("bool", numbers, number_decls);
  for (std::size_t i = 0; i < numbers.size(); ++i) numbers[i].decl = number_decls[i].c_str();
  methods.insert(methods.end(), numbers.begin(), numbers.end());
  for (const Method &m : methods) {
    const int id = e->RegisterObjectMethod("string", m.decl, m.fn, m.conv);
    good &= check(e, id, m.decl);
    if (id >= 0 && m.direct && !add_direct_call(e, id, m.direct, m.words))
      good &= check(e, asINVALID_DECLARATION, std::string("a direct call of ") + m.decl);
  }

  const Method globals[] = {
      both<script_format_int>(
          "string formatInt(int64 val, const string &in options = \"\", uint width = 0)"),
      both<script_format_uint>(
          "string formatUInt(uint64 val, const string &in options = \"\", uint width = 0)"),
      both<number_text>("string formatFloat(double val)"),
      both<script_format_float>(
          "string formatFloat(double val, const string &in options, uint width = 0, "
          "uint precision = 0)"),
      both<script_parse_int>(
          "int64 parseInt(const string &in, uint base = 10, uint &out byteCount = 0)"),
      both<script_parse_uint>(
          "uint64 parseUInt(const string &in, uint base = 10, uint &out byteCount = 0)"),
      both<script_parse_float>("double parseFloat(const string &in, uint &out byteCount = 0)"),
  };
  for (const Method &g : globals) {
    const int id = e->RegisterGlobalFunction(g.decl, g.fn, g.conv);
    good &= check(e, id, g.decl);
    if (id >= 0 && g.direct && !add_direct_call(e, id, g.direct, g.words))
      good &= check(e, asINVALID_DECLARATION, std::string("a direct call of ") + g.decl);
  }
  return good;
}

}  // namespace kx::host
