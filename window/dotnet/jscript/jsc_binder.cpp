#include "jsc_binder.h"

namespace kx::dotnet::jsc {

namespace {

// The primitive widening conversions of the default binder among the types involved here.
bool widens(std::u16string_view from, std::u16string_view to) {
  if (from == to || to == u"Object") return true;
  if (from == u"UInt64" || from == u"Int64") return to == u"Single" || to == u"Double";
  if (from == u"Single") return to == u"Double";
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
      if (m.name != name || !m.is_public || !binds(m, arg_types)) continue;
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

}  // namespace kx::dotnet::jsc
