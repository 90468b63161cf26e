#include "jsc_binder.h"

namespace kx::dotnet::jsc {

namespace {

// The primitive widening conversions of the default binder (and Object, which takes all).
bool widens(std::u16string_view from, std::u16string_view to) {
  if (from == to || to == u"Object") return true;
  struct Row {
    std::u16string_view from, to;
  };
  static constexpr Row kRows[] = {
      {u"Byte", u"Int16 UInt16 Int32 UInt32 Int64 UInt64 Single Double Decimal"},
      {u"SByte", u"Int16 Int32 Int64 Single Double Decimal"},
      {u"Int16", u"Int32 Int64 Single Double Decimal"},
      {u"UInt16", u"Int32 UInt32 Int64 UInt64 Single Double Decimal"},
      {u"Char", u"UInt16 Int32 UInt32 Int64 UInt64 Single Double Decimal"},
      {u"Int32", u"Int64 Single Double Decimal"},
      {u"UInt32", u"Int64 UInt64 Single Double Decimal"},
      {u"Int64", u"Single Double Decimal"},
      {u"UInt64", u"Single Double Decimal"},
      {u"Single", u"Double"},
  };
  for (const Row &r : kRows) {
    if (r.from != from) continue;
    for (size_t at = 0; at < r.to.size();) {
      size_t end = r.to.find(u' ', at);
      if (end == std::u16string_view::npos) end = r.to.size();
      if (r.to.substr(at, end - at) == to) return true;
      at = end + 1;
    }
    return false;
  }
  return false;
}

struct Candidate {
  const MethodInfo *method;
  int depth;  // 0 for the class itself, 1 for its base, ...
};

// The parameter type argument i meets.
std::u16string_view param_type(const MethodInfo &m, size_t i) {
  if (m.has_rest && i + 1 >= m.params.size()) return u"Object";
  return m.params[i];
}

bool binds(const MethodInfo &m, const std::vector<std::u16string> &args) {
  const size_t fixed = m.has_rest ? m.params.size() - 1 : m.params.size();
  if (m.has_rest ? args.size() < fixed : args.size() != fixed) return false;
  for (size_t i = 0; i < args.size(); ++i)
    if (!widens(args[i], param_type(m, i))) return false;
  return true;
}

// -1: a is more specific than b; 1: b is; 0: neither.
int compare(const MethodInfo &a, const MethodInfo &b, size_t nargs) {
  bool a_better = false, b_better = false;
  for (size_t i = 0; i < nargs; ++i) {
    const std::u16string_view ta = param_type(a, i), tb = param_type(b, i);
    if (ta == tb) continue;
    if (widens(ta, tb))
      a_better = true;
    else if (widens(tb, ta))
      b_better = true;
    else
      return 0;
  }
  if (a_better != b_better) return a_better ? -1 : 1;
  if (a.has_rest != b.has_rest) return a.has_rest ? 1 : -1;  // the expanded form loses
  return 0;
}

bool same_signature(const MethodInfo &a, const MethodInfo &b) {
  return a.params == b.params && a.has_rest == b.has_rest;
}

}  // namespace

std::variant<Bound, std::u16string> bind_method(const Program &program, const ClassInfo &cls,
                                                std::u16string_view name,
                                                const std::vector<std::u16string> &arg_types) {
  std::vector<Candidate> found;
  int depth = 0;
  for (const ClassInfo *c = &cls; c; c = c->base.empty() ? nullptr : program.find_class(c->base)) {
    for (const MethodInfo &m : c->methods) {
      // Static methods are looked up on the class itself only, as without FlattenHierarchy.
      if (m.name != name || !m.is_public || (depth > 0 && m.is_static) || !binds(m, arg_types))
        continue;
      bool hidden = false;  // a derived class's method of the same signature hides this one
      for (const Candidate &f : found)
        if (same_signature(*f.method, m)) hidden = true;
      if (!hidden) found.push_back({&m, depth});
    }
    if (++depth > 1000) break;  // a cycle would have been refused when compiling
  }
  if (found.empty()) {
    std::u16string list;
    for (size_t i = 0; i < arg_types.size(); ++i) list += (i ? u", " : u"") + arg_types[i];
    return u"System.MissingMethodException: method '" + std::u16string(name) +
           u"' not found in class '" + cls.full_name + u"' for arguments (" + list + u")";
  }
  const Candidate *best = &found[0];
  bool ambiguous = false;
  for (size_t i = 1; i < found.size(); ++i) {
    const int c = compare(*found[i].method, *best->method, arg_types.size());
    if (c < 0) {
      best = &found[i];
      ambiguous = false;
    } else if (c == 0) {
      ambiguous = true;
    }
  }
  // The choice must beat every other candidate, not only the ones it met.
  for (const Candidate &f : found)
    if (&f != best && compare(*best->method, *f.method, arg_types.size()) >= 0) ambiguous = true;
  if (ambiguous)
    return u"System.Reflection.AmbiguousMatchException: Ambiguous match found for '" +
           std::u16string(name) + u"' in class '" + cls.full_name + u"'";
  return Bound{best->method};
}

int most_specific(const std::vector<MethodInfo> &methods,
                  const std::vector<std::u16string> &arg_types) {
  int best = -1;
  for (size_t i = 0; i < methods.size(); ++i) {
    if (!binds(methods[i], arg_types)) continue;
    if (best < 0 || compare(methods[i], methods[static_cast<size_t>(best)], arg_types.size()) < 0)
      best = static_cast<int>(i);
  }
  if (best < 0) return -1;
  for (size_t i = 0; i < methods.size(); ++i)
    if (static_cast<int>(i) != best && binds(methods[i], arg_types) &&
        compare(methods[static_cast<size_t>(best)], methods[i], arg_types.size()) >= 0)
      return -1;
  return best;
}

}  // namespace kx::dotnet::jsc
