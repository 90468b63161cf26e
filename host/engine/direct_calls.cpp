#include "engine/direct_calls.h"

#include <cstdlib>
#include <cstring>
#include <mutex>

#include "engine/bytecode_runner.h"
#include "engine/direct_table.h"

using namespace AngelScript;

namespace kx::host {

namespace {

using direct::drop_table;
using direct::Entry;
using direct::kTableSlot;
using direct::op_of;
using direct::Table;
using direct::table_of;
using direct::width_of;

bool worth_entering(const asDWORD *pc, const asDWORD *end, const Table &t) {
  while (pc < end && (op_of(pc) == asBC_SUSPEND || op_of(pc) == asBC_JitEntry))
    pc += width_of(op_of(pc));
  if (pc >= end) return false;
  if (op_of(pc) == asBC_CALLSYS || op_of(pc) == asBC_Thiscall1)
    return t.find(asBC_INTARG(pc)) != nullptr;
  return direct::handled(op_of(pc)) &&
         op_of(pc) != asBC_JMP;  // a jump alone is not worth the entry
}

// Asks the resolvers, once per function, about the registered functions bc calls that have no
// entry (methods of template instances, made when a script first names the instance).
void resolve_calls(asIScriptEngine *engine, Table &t, const asDWORD *bc, asUINT n) {
  if (t.resolvers.empty()) return;
  for (asUINT i = 0; i < n;) {
    const asBYTE op = op_of(bc + i);
    const int w = width_of(op);
    if (w <= 0) return;
    if ((op == asBC_CALLSYS || op == asBC_Thiscall1) && !t.find(asBC_INTARG(bc + i))) {
      const int id = asBC_INTARG(bc + i);
      bool ask = false;
      {
        std::lock_guard<std::mutex> hold(t.adding);
        if (Entry *e = t.slot(id); e && !e->examined) ask = e->examined = true;
      }
      if (ask)
        for (DirectResolver r : t.resolvers)
          if (r(engine, id)) break;
    }
    i += static_cast<asUINT>(w);
  }
}

class Runner final : public asIJITCompiler {
 public:
  int CompileFunction(asIScriptFunction *f, asJITFunction *out) override {
    Table *t = table_of(f->GetEngine());
    asUINT n = 0;
    asDWORD *bc = f->GetByteCode(&n);
    if (!t || !bc) return asERROR;
    resolve_calls(f->GetEngine(), *t, bc, n);
    bool any = false;
    for (asUINT i = 0; i < n;) {
      const asBYTE op = op_of(bc + i);
      const int w = width_of(op);
      if (w <= 0) return asERROR;
      if (op == asBC_JitEntry && worth_entering(bc + i + w, bc + n, *t)) {
        asBC_PTRARG(bc + i) = reinterpret_cast<asPWORD>(t);
        t->armed.fetch_add(1, std::memory_order_relaxed);
        any = true;
      }
      i += static_cast<asUINT>(w);
    }
    if (!any) return asERROR;  // the interpreter alone, no entries to skip
    *out = direct::run;
    return asSUCCESS;
  }
  void ReleaseJITFunction(asJITFunction) override {}
};

Runner &runner() {
  static Runner r;
  return r;
}

// Words an argument of this declaration takes on the stack; 0 for one the runner cannot pass.
int stack_words(asIScriptEngine *e, int type_id, asDWORD flags) {
  if (flags & asTM_INOUTREF) return AS_PTR_SIZE;
  if (type_id & asTYPEID_OBJHANDLE) return AS_PTR_SIZE;
  if (type_id & asTYPEID_MASK_OBJECT) return 0;  // by value: the engine cleans it up after
  const int size = e->GetSizeOfPrimitiveType(type_id);
  if (size <= 0) return 0;
  return size <= 4 ? 1 : 2;
}

}  // namespace

bool add_direct_call(asIScriptEngine *engine, int id, DirectCall call, int arg_dwords,
                     const void *aux) {
  Table *t = table_of(engine);
  if (!t) return true;  // no runner: every call goes through the engine anyway
  asIScriptFunction *f = id >= 0 ? engine->GetFunctionById(id) : nullptr;
  if (!f || !call || f->GetFuncType() != asFUNC_SYSTEM) return false;
  int words = 0;
  for (asUINT i = 0; i < f->GetParamCount(); ++i) {
    int type_id = 0;
    asDWORD flags = 0;
    f->GetParam(i, &type_id, &flags);
    const int w = stack_words(engine, type_id, flags);
    if (w == 0) return false;
    words += w;
  }
  if (words != arg_dwords) return false;
  asDWORD ret_flags = 0;
  const int ret_id = f->GetReturnTypeId(&ret_flags);
  asITypeInfo *ret_type = engine->GetTypeInfoById(ret_id);
  const bool method = f->GetObjectType() != nullptr;
  const bool on_stack = !(ret_flags & asTM_INOUTREF) && !(ret_id & asTYPEID_OBJHANDLE) &&
                        (ret_id & asTYPEID_MASK_OBJECT) && ret_type &&
                        (ret_type->GetFlags() & asOBJ_VALUE);
  std::lock_guard<std::mutex> hold(t->adding);
  Entry *e = t->slot(id);
  if (!e) return false;
  e->aux = aux;
  e->method = method;
  e->on_stack = on_stack;
  e->pop = static_cast<asUINT>(words) + (method ? AS_PTR_SIZE : 0) + (on_stack ? AS_PTR_SIZE : 0);
  e->result = ret_type;
  e->call.store(call, std::memory_order_release);
  return true;
}

void add_direct_resolver(asIScriptEngine *engine, DirectResolver resolver) {
  if (Table *t = table_of(engine)) {
    std::lock_guard<std::mutex> hold(t->adding);
    t->resolvers.push_back(resolver);
  }
}

unsigned direct_entries(asIScriptEngine *engine) {
  const Table *t = table_of(engine);
  return t ? t->armed.load(std::memory_order_relaxed) : 0;
}

void install_direct_calls(asIScriptEngine *engine) {
  if (const char *off = std::getenv("VELLOC_DIRECT_CALLS"); off && std::strcmp(off, "0") == 0)
    return;
  engine->SetUserData(new Table, kTableSlot);
  engine->SetEngineUserDataCleanupCallback(drop_table, kTableSlot);
  engine->SetEngineProperty(asEP_INCLUDE_JIT_INSTRUCTIONS, true);
  engine->SetJITCompiler(&runner());
}

}  // namespace kx::host
