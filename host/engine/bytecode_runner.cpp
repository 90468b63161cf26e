#include "engine/bytecode_runner.h"

#include <cstdint>
#include <cstring>

#include "engine/direct_table.h"

using namespace AngelScript;

namespace kx::host::direct {

namespace {

// Loads and stores through memcpy: the stack holds every type in the same words, and the
// optimizer must not reorder a store of one type past a load of another.
template <typename T>
T ld(const void *p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
template <typename T>
void st(void *p, T v) {
  std::memcpy(p, &v, sizeof v);
}

short a0(const asDWORD *pc) { return asBC_SWORDARG0(pc); }
short a1(const asDWORD *pc) { return asBC_SWORDARG1(pc); }
short a2(const asDWORD *pc) { return asBC_SWORDARG2(pc); }

// The register's low word as an int, written as the interpreter writes it (the high word stays).
int reg_int(const asSVMRegisters *r) {
  return static_cast<int>(static_cast<asDWORD>(r->valueRegister));
}
void set_reg_int(asSVMRegisters *r, int v) {
  r->valueRegister = (r->valueRegister & 0xFFFFFFFF00000000ULL) | static_cast<asDWORD>(v);
}
void *reg_ptr(const asSVMRegisters *r) {
  return reinterpret_cast<void *>(static_cast<asPWORD>(r->valueRegister));
}
// An added function's call; false when it left the call to the interpreter or threw (it changed
// nothing then: the interpreter calls it again and reports the failure).
bool call(const Entry &e, void *obj, void *ret, asDWORD *args, asQWORD *value) {
  try {
    return e.call.load(std::memory_order_relaxed)(e.aux, obj, ret, args, value);
  } catch (...) {
    return false;
  }
}

template <typename T>
int three_way(T a, T b) {
  return a == b ? 0 : a < b ? -1 : 1;
}

}  // namespace

// The instructions the runner executes itself, besides calls of added functions.
bool handled(asBYTE op) {
  switch (op) {
    case asBC_PopPtr:
    case asBC_PshGPtr:
    case asBC_PshC4:
    case asBC_PshV4:
    case asBC_PSF:
    case asBC_SwapPtr:
    case asBC_NOT:
    case asBC_PshG4:
    case asBC_LdGRdR4:
    case asBC_JMP:
    case asBC_JZ:
    case asBC_JNZ:
    case asBC_JS:
    case asBC_JNS:
    case asBC_JP:
    case asBC_JNP:
    case asBC_TZ:
    case asBC_TNZ:
    case asBC_TS:
    case asBC_TNS:
    case asBC_TP:
    case asBC_TNP:
    case asBC_NEGi:
    case asBC_NEGf:
    case asBC_NEGd:
    case asBC_INCi:
    case asBC_DECi:
    case asBC_INCf:
    case asBC_DECf:
    case asBC_INCd:
    case asBC_DECd:
    case asBC_IncVi:
    case asBC_DecVi:
    case asBC_BNOT:
    case asBC_BAND:
    case asBC_BOR:
    case asBC_BXOR:
    case asBC_BSLL:
    case asBC_BSRL:
    case asBC_BSRA:
    case asBC_PshC8:
    case asBC_PshVPtr:
    case asBC_CMPd:
    case asBC_CMPu:
    case asBC_CMPf:
    case asBC_CMPi:
    case asBC_CMPIi:
    case asBC_CMPIf:
    case asBC_CMPIu:
    case asBC_PopRPtr:
    case asBC_PshRPtr:
    case asBC_SUSPEND:
    case asBC_PshNull:
    case asBC_ClrVPtr:
    case asBC_TYPEID:
    case asBC_SetV4:
    case asBC_SetV8:
    case asBC_CpyVtoV4:
    case asBC_CpyVtoV8:
    case asBC_CpyVtoR4:
    case asBC_CpyVtoR8:
    case asBC_CpyVtoG4:
    case asBC_CpyRtoV4:
    case asBC_CpyRtoV8:
    case asBC_CpyGtoV4:
    case asBC_WRTV1:
    case asBC_WRTV2:
    case asBC_RDR1:
    case asBC_RDR2:
    case asBC_sbTOi:
    case asBC_swTOi:
    case asBC_ubTOi:
    case asBC_uwTOi:
    case asBC_iTOb:
    case asBC_iTOw:
    case asBC_WRTV4:
    case asBC_WRTV8:
    case asBC_RDR4:
    case asBC_RDR8:
    case asBC_LDG:
    case asBC_LDV:
    case asBC_PGA:
    case asBC_CmpPtr:
    case asBC_VAR:
    case asBC_GETREF:
    case asBC_iTOf:
    case asBC_fTOi:
    case asBC_uTOf:
    case asBC_fTOu:
    case asBC_dTOi:
    case asBC_dTOu:
    case asBC_dTOf:
    case asBC_iTOd:
    case asBC_uTOd:
    case asBC_fTOd:
    case asBC_ADDi:
    case asBC_SUBi:
    case asBC_MULi:
    case asBC_DIVi:
    case asBC_MODi:
    case asBC_ADDf:
    case asBC_SUBf:
    case asBC_MULf:
    case asBC_ADDd:
    case asBC_SUBd:
    case asBC_MULd:
    case asBC_DIVd:
    case asBC_ADDIi:
    case asBC_SUBIi:
    case asBC_MULIi:
    case asBC_i64TOi:
    case asBC_uTOi64:
    case asBC_iTOi64:
    case asBC_i64TOd:
    case asBC_u64TOd:
    case asBC_dTOi64:
    case asBC_NEGi64:
    case asBC_INCi64:
    case asBC_DECi64:
    case asBC_BNOT64:
    case asBC_ADDi64:
    case asBC_SUBi64:
    case asBC_MULi64:
    case asBC_DIVi64:
    case asBC_MODi64:
    case asBC_BAND64:
    case asBC_BOR64:
    case asBC_BXOR64:
    case asBC_CMPi64:
    case asBC_CMPu64:
    case asBC_ClrHi:
    case asBC_JitEntry:
    case asBC_PshV8:
    case asBC_DIVu:
    case asBC_MODu:
    case asBC_DIVu64:
    case asBC_MODu64:
    case asBC_JLowZ:
    case asBC_JLowNZ:
    case asBC_LoadVObjR:
      return true;
    default:
      return false;
  }
}

// Executes from just after the entry until an instruction it leaves to the interpreter. The
// cases do what the interpreter's do; a division by zero, an overflow or a null object stops
// before the instruction, so that the interpreter raises the exception at the right place.
void run(asSVMRegisters *regs, asPWORD table) {
  const Table &t = *reinterpret_cast<const Table *>(table);
  asDWORD *pc = regs->programPointer + 1 + AS_PTR_SIZE;
  asDWORD *sp = regs->stackPointer;
  asDWORD *const fp = regs->stackFramePointer;
  const volatile bool &suspend = regs->doProcessSuspend;  // set by other threads
  auto v = [fp](short k) { return fp - k; };
  auto jump_if = [&pc](bool c) { pc += c ? asBC_INTARG(pc) + 2 : 2; };

  for (;;) {
    const asBYTE op = op_of(pc);
    switch (op) {
      case asBC_JitEntry:
        pc += 1 + AS_PTR_SIZE;
        break;
      case asBC_SUSPEND:
        if (suspend) goto leave;
        ++pc;
        break;
      case asBC_CALLSYS: {
        const Entry *e = t.find(asBC_INTARG(pc));
        if (!e) goto leave;
        asDWORD *at = sp;
        void *obj = nullptr, *ret = nullptr;
        if (e->method) {
          obj = reinterpret_cast<void *>(ld<asPWORD>(at));
          if (!obj) goto leave;
          at += AS_PTR_SIZE;
        }
        if (e->on_stack) {
          ret = reinterpret_cast<void *>(ld<asPWORD>(at));
          at += AS_PTR_SIZE;
        }
        asQWORD value = 0;
        if (!call(*e, obj, ret, at, &value)) goto leave;
        regs->valueRegister = value;
        regs->objectRegister = nullptr;
        regs->objectType = e->result;
        sp += e->pop;
        pc += 2;
        break;
      }

      case asBC_Thiscall1: {  // a method of one int argument returning a reference or nothing
        const Entry *e = t.find(asBC_INTARG(pc));
        if (!e || !e->method || e->on_stack || e->pop != AS_PTR_SIZE + 1) goto leave;
        void *obj = reinterpret_cast<void *>(ld<asPWORD>(sp));
        if (!obj) goto leave;
        asQWORD value = 0;
        if (!call(*e, obj, nullptr, sp + AS_PTR_SIZE, &value)) goto leave;
        regs->valueRegister = value;
        sp += e->pop;
        pc += 2;
        break;
      }

      // stack and variables
      case asBC_PopPtr:
        sp += AS_PTR_SIZE;
        ++pc;
        break;
      case asBC_PshGPtr:
        sp -= AS_PTR_SIZE;
        st(sp, ld<asPWORD>(reinterpret_cast<void *>(asBC_PTRARG(pc))));
        pc += 1 + AS_PTR_SIZE;
        break;
      case asBC_PshC4:
      case asBC_TYPEID:
        --sp;
        *sp = asBC_DWORDARG(pc);
        pc += 2;
        break;
      case asBC_PshV4:
        --sp;
        *sp = *v(a0(pc));
        ++pc;
        break;
      case asBC_PshV8:
        sp -= 2;
        st(sp, ld<asQWORD>(v(a0(pc))));
        ++pc;
        break;
      case asBC_PshC8:
        sp -= 2;
        st(sp, ld<asQWORD>(pc + 1));
        pc += 3;
        break;
      case asBC_PSF:
        sp -= AS_PTR_SIZE;
        st(sp, reinterpret_cast<asPWORD>(v(a0(pc))));
        ++pc;
        break;
      case asBC_PshVPtr:
        sp -= AS_PTR_SIZE;
        st(sp, ld<asPWORD>(v(a0(pc))));
        ++pc;
        break;
      case asBC_PshNull:
        sp -= AS_PTR_SIZE;
        st(sp, asPWORD{0});
        ++pc;
        break;
      case asBC_PGA:
        sp -= AS_PTR_SIZE;
        st(sp, asBC_PTRARG(pc));
        pc += 1 + AS_PTR_SIZE;
        break;
      case asBC_VAR:
        sp -= AS_PTR_SIZE;
        st(sp, static_cast<asPWORD>(a0(pc)));
        ++pc;
        break;
      case asBC_GETREF: {
        asDWORD *slot = sp + asBC_WORDARG0(pc);
        st(slot, reinterpret_cast<asPWORD>(fp - static_cast<int>(ld<asPWORD>(slot))));
        ++pc;
        break;
      }
      case asBC_SwapPtr: {
        const asPWORD p = ld<asPWORD>(sp);
        st(sp, ld<asPWORD>(sp + AS_PTR_SIZE));
        st(sp + AS_PTR_SIZE, p);
        ++pc;
        break;
      }
      case asBC_PshG4:
        --sp;
        *sp = ld<asDWORD>(reinterpret_cast<void *>(asBC_PTRARG(pc)));
        pc += 1 + AS_PTR_SIZE;
        break;
      case asBC_LdGRdR4:
        regs->valueRegister = asBC_PTRARG(pc);
        *v(a0(pc)) = ld<asDWORD>(reinterpret_cast<void *>(asBC_PTRARG(pc)));
        pc += 1 + AS_PTR_SIZE;
        break;
      case asBC_ClrVPtr:
        st(v(a0(pc)), asPWORD{0});
        ++pc;
        break;
      case asBC_SetV4:
        *v(a0(pc)) = asBC_DWORDARG(pc);
        pc += 2;
        break;
      case asBC_SetV8:
        st(v(a0(pc)), ld<asQWORD>(pc + 1));
        pc += 3;
        break;
      case asBC_CpyVtoV4:
        *v(a0(pc)) = *v(a1(pc));
        pc += 2;
        break;
      case asBC_CpyVtoV8:
        st(v(a0(pc)), ld<asQWORD>(v(a1(pc))));
        pc += 2;
        break;
      case asBC_CpyVtoR4:
        st(&regs->valueRegister, *v(a0(pc)));
        ++pc;
        break;
      case asBC_CpyVtoR8:
        regs->valueRegister = ld<asQWORD>(v(a0(pc)));
        ++pc;
        break;
      case asBC_CpyVtoG4:
        st(reinterpret_cast<void *>(asBC_PTRARG(pc)), *v(a0(pc)));
        pc += 1 + AS_PTR_SIZE;
        break;
      case asBC_CpyRtoV4:
        *v(a0(pc)) = static_cast<asDWORD>(regs->valueRegister);
        ++pc;
        break;
      case asBC_CpyRtoV8:
        st(v(a0(pc)), regs->valueRegister);
        ++pc;
        break;
      case asBC_CpyGtoV4:
        *v(a0(pc)) = ld<asDWORD>(reinterpret_cast<void *>(asBC_PTRARG(pc)));
        pc += 1 + AS_PTR_SIZE;
        break;
      case asBC_WRTV4:
        st(reg_ptr(regs), *v(a0(pc)));
        ++pc;
        break;
      case asBC_WRTV8:
        st(reg_ptr(regs), ld<asQWORD>(v(a0(pc))));
        ++pc;
        break;
      case asBC_WRTV1:
        st(reg_ptr(regs), ld<asBYTE>(v(a0(pc))));
        ++pc;
        break;
      case asBC_WRTV2:
        st(reg_ptr(regs), ld<asWORD>(v(a0(pc))));
        ++pc;
        break;
      case asBC_RDR1:
        *v(a0(pc)) = ld<asBYTE>(reg_ptr(regs));
        ++pc;
        break;
      case asBC_RDR2:
        *v(a0(pc)) = ld<asWORD>(reg_ptr(regs));
        ++pc;
        break;
      case asBC_RDR4:
        *v(a0(pc)) = ld<asDWORD>(reg_ptr(regs));
        ++pc;
        break;
      case asBC_RDR8:
        st(v(a0(pc)), ld<asQWORD>(reg_ptr(regs)));
        ++pc;
        break;
      case asBC_LDG:
        regs->valueRegister = asBC_PTRARG(pc);
        pc += 1 + AS_PTR_SIZE;
        break;
      case asBC_LDV:
        regs->valueRegister = reinterpret_cast<asPWORD>(v(a0(pc)));
        ++pc;
        break;
      case asBC_LoadVObjR:
        regs->valueRegister = reinterpret_cast<asPWORD>(v(a0(pc))) + asBC_SWORDARG1(pc);
        pc += 3;
        break;
      case asBC_PopRPtr:
        regs->valueRegister = ld<asPWORD>(sp);
        sp += AS_PTR_SIZE;
        ++pc;
        break;
      case asBC_PshRPtr:
        sp -= AS_PTR_SIZE;
        st(sp, static_cast<asPWORD>(regs->valueRegister));
        ++pc;
        break;

      // jumps and tests
      case asBC_JMP:
        pc += 2 + asBC_INTARG(pc);
        break;
      case asBC_JZ:
        jump_if(reg_int(regs) == 0);
        break;
      case asBC_JNZ:
        jump_if(reg_int(regs) != 0);
        break;
      case asBC_JS:
        jump_if(reg_int(regs) < 0);
        break;
      case asBC_JNS:
        jump_if(reg_int(regs) >= 0);
        break;
      case asBC_JP:
        jump_if(reg_int(regs) > 0);
        break;
      case asBC_JNP:
        jump_if(reg_int(regs) <= 0);
        break;
      case asBC_JLowZ:
        jump_if(static_cast<asBYTE>(regs->valueRegister) == 0);
        break;
      case asBC_JLowNZ:
        jump_if(static_cast<asBYTE>(regs->valueRegister) != 0);
        break;
      case asBC_TZ:
        regs->valueRegister = reg_int(regs) == 0 ? 1 : 0;
        ++pc;
        break;
      case asBC_TNZ:
        regs->valueRegister = reg_int(regs) != 0 ? 1 : 0;
        ++pc;
        break;
      case asBC_TS:
        regs->valueRegister = reg_int(regs) < 0 ? 1 : 0;
        ++pc;
        break;
      case asBC_TNS:
        regs->valueRegister = reg_int(regs) >= 0 ? 1 : 0;
        ++pc;
        break;
      case asBC_TP:
        regs->valueRegister = reg_int(regs) > 0 ? 1 : 0;
        ++pc;
        break;
      case asBC_TNP:
        regs->valueRegister = reg_int(regs) <= 0 ? 1 : 0;
        ++pc;
        break;
      case asBC_ClrHi:
        regs->valueRegister &= 0xFFFFFFFF000000FFULL;
        ++pc;
        break;
      case asBC_NOT:
        *v(a0(pc)) = static_cast<asBYTE>(*v(a0(pc))) == 0 ? 1 : 0;
        ++pc;
        break;

      // comparisons
      case asBC_CMPi:
        set_reg_int(regs, three_way(ld<int>(v(a0(pc))), ld<int>(v(a1(pc)))));
        pc += 2;
        break;
      case asBC_CMPu:
        set_reg_int(regs, three_way(ld<asDWORD>(v(a0(pc))), ld<asDWORD>(v(a1(pc)))));
        pc += 2;
        break;
      case asBC_CMPf:
        set_reg_int(regs, three_way(ld<float>(v(a0(pc))), ld<float>(v(a1(pc)))));
        pc += 2;
        break;
      case asBC_CMPd:
        set_reg_int(regs, three_way(ld<double>(v(a0(pc))), ld<double>(v(a1(pc)))));
        pc += 2;
        break;
      case asBC_CMPi64:
        set_reg_int(regs, three_way(ld<asINT64>(v(a0(pc))), ld<asINT64>(v(a1(pc)))));
        pc += 2;
        break;
      case asBC_CMPu64:
        set_reg_int(regs, three_way(ld<asQWORD>(v(a0(pc))), ld<asQWORD>(v(a1(pc)))));
        pc += 2;
        break;
      case asBC_CMPIi:
        set_reg_int(regs, three_way(ld<int>(v(a0(pc))), asBC_INTARG(pc)));
        pc += 2;
        break;
      case asBC_CMPIu:
        set_reg_int(regs, three_way(ld<asDWORD>(v(a0(pc))), asBC_DWORDARG(pc)));
        pc += 2;
        break;
      case asBC_CMPIf:
        set_reg_int(regs, three_way(ld<float>(v(a0(pc))), asBC_FLOATARG(pc)));
        pc += 2;
        break;
      case asBC_CmpPtr:
        set_reg_int(regs, three_way(ld<asPWORD>(v(a0(pc))), ld<asPWORD>(v(a1(pc)))));
        pc += 2;
        break;

      // arithmetic in place
      case asBC_NEGi:
        st(v(a0(pc)), 0u - ld<asDWORD>(v(a0(pc))));
        ++pc;
        break;
      case asBC_NEGf:
        st(v(a0(pc)), -ld<float>(v(a0(pc))));
        ++pc;
        break;
      case asBC_NEGd:
        st(v(a0(pc)), -ld<double>(v(a0(pc))));
        ++pc;
        break;
      case asBC_NEGi64:
        st(v(a0(pc)), asQWORD{0} - ld<asQWORD>(v(a0(pc))));
        ++pc;
        break;
      case asBC_INCi:
        st(reg_ptr(regs), ld<asDWORD>(reg_ptr(regs)) + 1u);
        ++pc;
        break;
      case asBC_DECi:
        st(reg_ptr(regs), ld<asDWORD>(reg_ptr(regs)) - 1u);
        ++pc;
        break;
      case asBC_INCf:
        st(reg_ptr(regs), ld<float>(reg_ptr(regs)) + 1.0f);
        ++pc;
        break;
      case asBC_DECf:
        st(reg_ptr(regs), ld<float>(reg_ptr(regs)) - 1.0f);
        ++pc;
        break;
      case asBC_INCd:
        st(reg_ptr(regs), ld<double>(reg_ptr(regs)) + 1.0);
        ++pc;
        break;
      case asBC_DECd:
        st(reg_ptr(regs), ld<double>(reg_ptr(regs)) - 1.0);
        ++pc;
        break;
      case asBC_INCi64:
        st(reg_ptr(regs), ld<asQWORD>(reg_ptr(regs)) + 1u);
        ++pc;
        break;
      case asBC_DECi64:
        st(reg_ptr(regs), ld<asQWORD>(reg_ptr(regs)) - 1u);
        ++pc;
        break;
      case asBC_IncVi:
        st(v(a0(pc)), ld<asDWORD>(v(a0(pc))) + 1u);
        ++pc;
        break;
      case asBC_DecVi:
        st(v(a0(pc)), ld<asDWORD>(v(a0(pc))) - 1u);
        ++pc;
        break;
      case asBC_BNOT:
        *v(a0(pc)) = ~*v(a0(pc));
        ++pc;
        break;
      case asBC_BNOT64:
        st(v(a0(pc)), ~ld<asQWORD>(v(a0(pc))));
        ++pc;
        break;

      // three-variable arithmetic (integers wrap, as the interpreter's do in practice)
      case asBC_ADDi:
        st(v(a0(pc)), ld<asDWORD>(v(a1(pc))) + ld<asDWORD>(v(a2(pc))));
        pc += 2;
        break;
      case asBC_SUBi:
        st(v(a0(pc)), ld<asDWORD>(v(a1(pc))) - ld<asDWORD>(v(a2(pc))));
        pc += 2;
        break;
      case asBC_MULi:
        st(v(a0(pc)), ld<asDWORD>(v(a1(pc))) * ld<asDWORD>(v(a2(pc))));
        pc += 2;
        break;
      case asBC_DIVi:
      case asBC_MODi: {
        const int d = ld<int>(v(a2(pc))), n = ld<int>(v(a1(pc)));
        if (d == 0 || (d == -1 && n == INT32_MIN)) goto leave;
        st(v(a0(pc)), op == asBC_DIVi ? n / d : n % d);
        pc += 2;
        break;
      }
      case asBC_DIVu:
      case asBC_MODu: {
        const asDWORD d = ld<asDWORD>(v(a2(pc))), n = ld<asDWORD>(v(a1(pc)));
        if (d == 0) goto leave;
        st(v(a0(pc)), op == asBC_DIVu ? n / d : n % d);
        pc += 2;
        break;
      }
      case asBC_ADDi64:
        st(v(a0(pc)), ld<asQWORD>(v(a1(pc))) + ld<asQWORD>(v(a2(pc))));
        pc += 2;
        break;
      case asBC_SUBi64:
        st(v(a0(pc)), ld<asQWORD>(v(a1(pc))) - ld<asQWORD>(v(a2(pc))));
        pc += 2;
        break;
      case asBC_MULi64:
        st(v(a0(pc)), ld<asQWORD>(v(a1(pc))) * ld<asQWORD>(v(a2(pc))));
        pc += 2;
        break;
      case asBC_DIVi64:
      case asBC_MODi64: {
        const asINT64 d = ld<asINT64>(v(a2(pc))), n = ld<asINT64>(v(a1(pc)));
        if (d == 0 || (d == -1 && n == INT64_MIN)) goto leave;
        st(v(a0(pc)), op == asBC_DIVi64 ? n / d : n % d);
        pc += 2;
        break;
      }
      case asBC_DIVu64:
      case asBC_MODu64: {
        const asQWORD d = ld<asQWORD>(v(a2(pc))), n = ld<asQWORD>(v(a1(pc)));
        if (d == 0) goto leave;
        st(v(a0(pc)), op == asBC_DIVu64 ? n / d : n % d);
        pc += 2;
        break;
      }
      case asBC_BAND:
        *v(a0(pc)) = *v(a1(pc)) & *v(a2(pc));
        pc += 2;
        break;
      case asBC_BOR:
        *v(a0(pc)) = *v(a1(pc)) | *v(a2(pc));
        pc += 2;
        break;
      case asBC_BXOR:
        *v(a0(pc)) = *v(a1(pc)) ^ *v(a2(pc));
        pc += 2;
        break;
      case asBC_BSLL:
      case asBC_BSRL:
      case asBC_BSRA: {
        const asDWORD n = *v(a1(pc)), s = *v(a2(pc));
        if (s >= 32) goto leave;  // the interpreter's own shift decides what that gives
        *v(a0(pc)) = op == asBC_BSLL   ? n << s
                     : op == asBC_BSRL ? n >> s
                                       : static_cast<asDWORD>(static_cast<int>(n) >> s);
        pc += 2;
        break;
      }
      case asBC_BAND64:
        st(v(a0(pc)), ld<asQWORD>(v(a1(pc))) & ld<asQWORD>(v(a2(pc))));
        pc += 2;
        break;
      case asBC_BOR64:
        st(v(a0(pc)), ld<asQWORD>(v(a1(pc))) | ld<asQWORD>(v(a2(pc))));
        pc += 2;
        break;
      case asBC_BXOR64:
        st(v(a0(pc)), ld<asQWORD>(v(a1(pc))) ^ ld<asQWORD>(v(a2(pc))));
        pc += 2;
        break;
      case asBC_ADDf:
        st(v(a0(pc)), ld<float>(v(a1(pc))) + ld<float>(v(a2(pc))));
        pc += 2;
        break;
      case asBC_SUBf:
        st(v(a0(pc)), ld<float>(v(a1(pc))) - ld<float>(v(a2(pc))));
        pc += 2;
        break;
      case asBC_MULf:
        st(v(a0(pc)), ld<float>(v(a1(pc))) * ld<float>(v(a2(pc))));
        pc += 2;
        break;
      case asBC_ADDd:
        st(v(a0(pc)), ld<double>(v(a1(pc))) + ld<double>(v(a2(pc))));
        pc += 2;
        break;
      case asBC_SUBd:
        st(v(a0(pc)), ld<double>(v(a1(pc))) - ld<double>(v(a2(pc))));
        pc += 2;
        break;
      case asBC_MULd:
        st(v(a0(pc)), ld<double>(v(a1(pc))) * ld<double>(v(a2(pc))));
        pc += 2;
        break;
      case asBC_DIVd: {
        const double d = ld<double>(v(a2(pc)));
        if (d == 0) goto leave;
        st(v(a0(pc)), ld<double>(v(a1(pc))) / d);
        pc += 2;
        break;
      }
      case asBC_ADDIi:
        st(v(a0(pc)), ld<asDWORD>(v(a1(pc))) + asBC_DWORDARG(pc + 1));
        pc += 3;
        break;
      case asBC_SUBIi:
        st(v(a0(pc)), ld<asDWORD>(v(a1(pc))) - asBC_DWORDARG(pc + 1));
        pc += 3;
        break;
      case asBC_MULIi:
        st(v(a0(pc)), ld<asDWORD>(v(a1(pc))) * asBC_DWORDARG(pc + 1));
        pc += 3;
        break;

      // conversions; the float-to-integer ones leave values the integer cannot hold to the
      // interpreter, whose conversion decides what they give
      case asBC_iTOf:
        st(v(a0(pc)), static_cast<float>(ld<int>(v(a0(pc)))));
        ++pc;
        break;
      case asBC_uTOf:
        st(v(a0(pc)), static_cast<float>(ld<asDWORD>(v(a0(pc)))));
        ++pc;
        break;
      case asBC_fTOi:
      case asBC_fTOu: {
        const float f = ld<float>(v(a0(pc)));
        if (!(f > -2147483648.0f && f < 2147483648.0f)) goto leave;
        st(v(a0(pc)), static_cast<int>(f));
        ++pc;
        break;
      }
      case asBC_dTOi:
      case asBC_dTOu: {
        const double d = ld<double>(v(a1(pc)));
        if (!(d > -2147483649.0 && d < 2147483648.0)) goto leave;
        st(v(a0(pc)), static_cast<int>(d));
        pc += 2;
        break;
      }
      case asBC_dTOf:
        st(v(a0(pc)), static_cast<float>(ld<double>(v(a1(pc)))));
        pc += 2;
        break;
      case asBC_iTOd:
        st(v(a0(pc)), static_cast<double>(ld<int>(v(a1(pc)))));
        pc += 2;
        break;
      case asBC_uTOd:
        st(v(a0(pc)), static_cast<double>(ld<asDWORD>(v(a1(pc)))));
        pc += 2;
        break;
      case asBC_fTOd:
        st(v(a0(pc)), static_cast<double>(ld<float>(v(a1(pc)))));
        pc += 2;
        break;
      case asBC_sbTOi:
        st(v(a0(pc)), static_cast<int>(ld<signed char>(v(a0(pc)))));
        ++pc;
        break;
      case asBC_swTOi:
        st(v(a0(pc)), static_cast<int>(ld<short>(v(a0(pc)))));
        ++pc;
        break;
      case asBC_ubTOi:
        st(v(a0(pc)), static_cast<asDWORD>(ld<asBYTE>(v(a0(pc)))));
        ++pc;
        break;
      case asBC_uwTOi:
        st(v(a0(pc)), static_cast<asDWORD>(ld<asWORD>(v(a0(pc)))));
        ++pc;
        break;
      case asBC_iTOb:
        *v(a0(pc)) &= 0xFFu;
        ++pc;
        break;
      case asBC_iTOw:
        *v(a0(pc)) &= 0xFFFFu;
        ++pc;
        break;
      case asBC_i64TOi:
        st(v(a0(pc)), static_cast<asDWORD>(ld<asQWORD>(v(a1(pc)))));
        pc += 2;
        break;
      case asBC_uTOi64:
        st(v(a0(pc)), static_cast<asINT64>(ld<asDWORD>(v(a1(pc)))));
        pc += 2;
        break;
      case asBC_iTOi64:
        st(v(a0(pc)), static_cast<asINT64>(ld<int>(v(a1(pc)))));
        pc += 2;
        break;
      case asBC_i64TOd:
        st(v(a0(pc)), static_cast<double>(ld<asINT64>(v(a0(pc)))));
        ++pc;
        break;
      case asBC_u64TOd:
        st(v(a0(pc)), static_cast<double>(ld<asQWORD>(v(a0(pc)))));
        ++pc;
        break;
      case asBC_dTOi64: {
        const double d = ld<double>(v(a0(pc)));
        if (!(d > -9223372036854775808.0 && d < 9223372036854775808.0)) goto leave;
        st(v(a0(pc)), static_cast<asINT64>(d));
        ++pc;
        break;
      }

      default:
        goto leave;
    }
  }
leave:
  regs->programPointer = pc;
  regs->stackPointer = sp;
}

}  // namespace kx::host::direct
