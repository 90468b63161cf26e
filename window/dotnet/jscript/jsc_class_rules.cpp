#include <set>

#include "jsc_classes.h"
#include "jsc_diagnostic.h"
#include "jsc_types.h"

namespace kx::dotnet::jsc {

std::vector<std::u16string> signature_of(const Node &function) {
  std::vector<std::u16string> sig;
  if (function.kids.empty()) return sig;
  for (const auto &p : function.kids[0]->kids)
    sig.push_back(p->rest ? u"Object[]" : clr_name_of(p->type));
  return sig;
}

namespace {

[[noreturn]] void fail(const Node &n, int number, std::u16string text) {
  throw CompileError(Diagnostic{n.line, n.column, number, std::move(text)});
}

bool is_method(const Node &m, const Node &owner) {
  return m.kind == N::Function && m.name != owner.name;
}
bool has_body(const Node &m) { return m.kids.size() > 1; }

// What a method is matched by when one class's method meets another's: kind, name and
// parameter types.
std::u16string key_of(const Node &m) {
  std::u16string k = m.accessor + u":" + m.name + u"(";
  for (const std::u16string &t : signature_of(m)) k += t + u",";
  return k + u")";
}

// The instance method of a base of c (nearest first) that m would override; null when none.
const Node *base_method(const ClassDecl &c, const Node &m, const ClassDecl **owner) {
  const std::u16string key = key_of(m);
  size_t steps = 0;
  for (const ClassDecl *b = c.base; b && steps < 10000; b = b->base, ++steps)
    for (const auto &k : b->node->kids)
      if (is_method(*k, *b->node) && !(k->mods & kStatic) && key_of(*k) == key) {
        *owner = b;
        return k.get();
      }
  return nullptr;
}

// Every member of the interfaces of c and of its bases, with the interface that declares it.
void interface_members(const ClassDecl &iface, std::set<const ClassDecl *> &seen,
                       std::vector<std::pair<const ClassDecl *, const Node *>> &out) {
  if (!seen.insert(&iface).second) return;
  for (const auto &k : iface.node->kids)
    if (k->kind == N::Function) out.emplace_back(&iface, k.get());
  for (const ClassDecl *i : iface.interfaces) interface_members(*i, seen, out);
}

void check_members(const ClassDecl &c) {
  const Node &cls = *c.node;
  for (const auto &k : cls.kids) {
    if (!is_method(*k, cls)) continue;
    const Node &m = *k;
    if ((m.mods & kAbstract) && (m.mods & kFinal))
      fail(m, kFinalPrecludesAbstract, u"A final member cannot be abstract");
    if ((m.mods & kOverride) && (m.mods & kHide))
      fail(m, kOverrideAndHideUsedTogether, u"'override' and 'hide' cannot be used together");
    if (m.mods & kStatic) continue;
    const ClassDecl *owner = nullptr;
    const Node *b = base_method(c, m, &owner);
    if (!b) {
      // Only a base of this source is known to lack the method.
      if ((m.mods & kOverride) && c.bases_known())
        fail(m, kNoMethodInBaseToOverride,
             u"'" + m.name +
                 u"' is marked 'override' but there is no base class method to "
                 u"override");
      continue;
    }
    if (m.mods & kHide) {
      if (!has_body(*b))
        fail(m, kHidesAbstractInBase,
             u"'" + m.name + u"' hides the abstract method of '" + owner->full + u"'");
      continue;
    }
    if (b->mods & kFinal)
      fail(m, kMethodInBaseIsFinal,
           u"'" + owner->full + u"." + m.name + u"' is final and cannot be overridden");
  }
}

// The abstract members c is left with: its own and its bases' that no class down to c gives a
// body to.
bool leaves_abstract_members(const ClassDecl &c) {
  std::vector<const ClassDecl *> chain;
  for (const ClassDecl *b = &c; b && chain.size() < 10000; b = b->base) chain.push_back(b);
  std::map<std::u16string, bool> open;  // key -> still without a body
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    for (const auto &k : (*it)->node->kids)
      if (is_method(*k, *(*it)->node) && !(k->mods & kStatic)) open[key_of(*k)] = !has_body(*k);
  for (const auto &[key, abstract] : open)
    if (abstract) return true;
  return false;
}

void check_interfaces(const ClassDecl &c) {
  if (c.is_abstract || !c.bases_known() || c.foreign_interfaces) return;
  std::set<const ClassDecl *> seen;
  std::vector<std::pair<const ClassDecl *, const Node *>> wanted;
  for (const ClassDecl *b = &c; b && seen.size() < 10000; b = b->base)
    for (const ClassDecl *i : b->interfaces) interface_members(*i, seen, wanted);
  for (const auto &[iface, m] : wanted) {
    const std::u16string key = key_of(*m);
    bool found = false;
    for (const ClassDecl *b = &c; b && !found; b = b->base)
      for (const auto &k : b->node->kids)
        if (is_method(*k, *b->node) && has_body(*k) && !(k->mods & kStatic) && key_of(*k) == key)
          found = true;
    if (!found)
      fail(*c.node, kMustImplementMethod,
           u"Class '" + c.full + u"' must provide an implementation for '" + iface->full + u"." +
               m->name + u"'");
  }
}

}  // namespace

void check_class_rules(const std::vector<ClassDecl *> &classes) {
  for (ClassDecl *c : classes) {
    if (c->node->kind != N::Class) continue;
    const Node &n = *c->node;
    if ((n.mods & kAbstract) && (n.mods & kFinal))
      fail(n, kFinalPrecludesAbstract, u"A final class cannot be abstract");
    if (c->base && (c->base->node->kind != N::Class || (c->base->node->mods & kFinal)))
      fail(n, kTypeCannotBeExtended, u"Type '" + c->base->full + u"' cannot be extended");
    for (const ClassDecl *i : c->interfaces)
      if (i->node->kind != N::Interface)
        fail(n, kNeedInterface, u"'" + i->full + u"' is not an interface");
    check_members(*c);
  }
  for (ClassDecl *c : classes)
    if (c->node->kind == N::Class)
      c->is_abstract = (c->node->mods & kAbstract) != 0 || leaves_abstract_members(*c);
  for (ClassDecl *c : classes)
    if (c->node->kind == N::Class) check_interfaces(*c);
}

}  // namespace kx::dotnet::jsc
