// The runner of plain bytecode stretches behind the direct calls (see direct_calls.h): it
// executes instructions as the engine's interpreter does and leaves it the rest.
#pragma once

#include <angelscript.h>

namespace kx::host::direct {

struct Table;

// Whether the runner executes the instruction itself (calls of added functions aside).
bool handled(AngelScript::asBYTE op);

// The engine's resume point: runs from just after the entry at regs->programPointer until an
// instruction it leaves to the interpreter; `table` is the engine's Table.
void run(AngelScript::asSVMRegisters *regs, AngelScript::asPWORD table);

// The words of one instruction.
inline int width_of(AngelScript::asBYTE op) {
  return AngelScript::asBCTypeSize[AngelScript::asBCInfo[op].type];
}
inline AngelScript::asBYTE op_of(const AngelScript::asDWORD *pc) {
  return *reinterpret_cast<const AngelScript::asBYTE *>(pc);
}

}  // namespace kx::host::direct
