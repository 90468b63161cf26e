// Calls of the host's own functions without the engine's calling conventions.
//
// The engine's interpreter reaches a registered function through a general routine that sets up
// a call context, marshals the arguments by their declared types and cleans them up after; for a
// string comparison that costs several times the comparison. The runner installed here (its loop
// is bytecode_runner.cpp) takes over stretches of a script function's bytecode at the engine's
// resume points: it executes the plain instructions (moves, arithmetic, comparisons, jumps) as
// the interpreter does and calls the functions that were added with add_direct_call straight
// from the script's stack. Anything else (script calls, exceptions, other registered functions,
// a pending suspend or line callback) goes back to the interpreter at that very instruction, so
// behaviour does not change.
#pragma once

#include <angelscript.h>

#include <cstring>
#include <type_traits>

#include "kx_platform.h"

namespace kx::host {

// A registered function called from the script's stack: aux is what it was added with, obj the
// object of a method (null for a global function), ret the place for a result the engine keeps
// on the stack (an object returned by value; null otherwise), args the first argument. A
// number, bool or reference result goes into *value, as the engine's value register holds it.
// False, with nothing changed, leaves the call to the interpreter: that is how a function whose
// arguments call for a script exception ("Out of range") has it raised where the script is. It
// must not raise one itself or need the active context; a C++ exception makes the interpreter
// call it again.
using DirectCall = bool (*)(const void *aux, void *obj, void *ret, AngelScript::asDWORD *args,
                            AngelScript::asQWORD *value);

// Words an argument of C++ type T takes on the script's stack: an address for a reference or a
// pointer (a uint &out), one word for a number of up to four bytes, two for a larger one.
template <typename T>
constexpr int stack_words_of() {
  if constexpr (std::is_reference_v<T> || std::is_pointer_v<T>)
    return AS_PTR_SIZE;
  else
    return sizeof(T) > 4 ? 2 : 1;
}

// The argument of C++ type T that starts at `at` on the script's stack.
template <typename T>
T stack_argument(const AngelScript::asDWORD *at) {
  if constexpr (std::is_reference_v<T> || std::is_pointer_v<T>) {
    AngelScript::asPWORD p;
    std::memcpy(&p, at, sizeof p);
    if constexpr (std::is_reference_v<T>)
      return *reinterpret_cast<std::remove_reference_t<T> *>(p);
    else
      return reinterpret_cast<T>(p);
  } else {
    T v;
    std::memcpy(&v, at, sizeof v);
    return v;
  }
}

// Lets the engine's scripts call the registered function `id` through `call`, which reads
// `arg_dwords` of stack words of arguments. False (and the function keeps its usual way) when
// the declaration does not take that many, or takes an object by value; true without a runner.
KX_EXPORT bool add_direct_call(AngelScript::asIScriptEngine *engine, int id, DirectCall call,
                               int arg_dwords, const void *aux = nullptr);

// Asked once about each registered function a script calls that has no direct call yet (a method
// of a template instance, say); true when it added one with add_direct_call.
using DirectResolver = bool (*)(AngelScript::asIScriptEngine *engine, int id);
void add_direct_resolver(AngelScript::asIScriptEngine *engine, DirectResolver resolver);

// Direct calls of the array add-on's length, isEmpty, opIndex and insertLast, resolved per
// element type (script_array_direct.cpp).
void add_array_direct_calls(AngelScript::asIScriptEngine *engine);

// How many resume points of the engine's compiled functions the runner took over.
unsigned direct_entries(AngelScript::asIScriptEngine *engine);

// Puts the runner into an engine before its first script is built. The environment variable
// VELLOC_DIRECT_CALLS=0 leaves it out (to compare).
void install_direct_calls(AngelScript::asIScriptEngine *engine);

}  // namespace kx::host
