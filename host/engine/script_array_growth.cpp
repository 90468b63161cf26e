// Amortised growth for script arrays. The array add-on grows its buffer by exactly the elements
// asked for, so n appends cost O(n^2). Every growing operation of the add-on (insertLast,
// insertAt, resize, inserting an array) goes through its Resize(delta, at), which it calls through
// the dynamic linker; this definition takes its place, reserves room by doubling first, and then
// hands over to the add-on's own Resize, which finds the room and only moves what follows `at`.
#include <angelscript.h>
// The class is declared visible so that the members defined here are exported.
#pragma GCC visibility push(default)
#include <angelscript/scriptarray.h>
#pragma GCC visibility pop
#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

using AngelScript::CScriptArray;
using ResizeFn = void (CScriptArray::*)(int, AngelScript::asUINT);

// The add-on's Resize(int, asUINT), found past this library in the lookup order.
ResizeFn next_resize() {
  static const ResizeFn fn = [] {
    void *sym = dlsym(RTLD_NEXT, "_ZN11AngelScript12CScriptArray6ResizeEij");
    if (sym == nullptr) {
      std::fprintf(stderr, "velloc: the array add-on's Resize is missing\n");
      std::abort();
    }
    // A pointer to a non-virtual member function is {address, this adjustment} in the
    // Itanium C++ ABI.
    struct {
      void *ptr;
      std::ptrdiff_t adj;
    } raw{sym, 0};
    ResizeFn f;
    static_assert(sizeof f == sizeof raw);
    __builtin_memcpy(&f, &raw, sizeof f);
    return f;
  }();
  return fn;
}

// Room for `needed` elements: the next power of two (at least 8), so that the request is the same
// for every append until the room is used up and Reserve returns at once. A jump larger than the
// array itself (a resize to a given length) reserves exactly what it asks for. Sizes the add-on
// would refuse are left to the add-on, which raises its own exception.
AngelScript::asUINT room_for(AngelScript::asUINT size, AngelScript::asUINT needed,
                             std::size_t element_size) {
  if (needed - size > size) return needed;
  std::uint64_t room = 8;
  while (room < needed) room *= 2;
  const std::uint64_t limit = 0x7fffffffull / (element_size ? element_size : 1);
  return room > limit ? needed : static_cast<AngelScript::asUINT>(room);
}

}  // namespace

#pragma GCC visibility push(default)
namespace AngelScript {

void CScriptArray::Resize(int delta, asUINT at) {
  if (delta > 0) {
    const asUINT size = GetSize();
    const std::uint64_t needed = std::uint64_t{size} + static_cast<std::uint64_t>(delta);
    if (needed <= 0x7fffffffu)
      Reserve(room_for(size, static_cast<asUINT>(needed),
                       static_cast<std::size_t>(elementSize > 0 ? elementSize : 1)));
  }
  (this->*next_resize())(delta, at);
}

}  // namespace AngelScript
#pragma GCC visibility pop
