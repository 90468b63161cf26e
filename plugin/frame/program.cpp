// GetQelProg: the embedded program, restored from its scrambled form on every call.
#include "kx_registration.h"

namespace kx {
extern const unsigned char kProgramScrambled[KX_PROGRAM_SIZE];
extern const unsigned char kProgramKey;

namespace {
char g_program[KX_PROGRAM_SIZE];
const kx_program_t g_descriptor = {".Kestrix", g_program, 0, 0};
}  // namespace
}  // namespace kx

extern "C" KX_EXPORT const kx_program_t *KX_STDCALL GetQelProg(void) {
  for (size_t i = 0; i < KX_PROGRAM_SIZE; ++i)
    kx::g_program[i] = static_cast<char>(kx::kProgramScrambled[i] ^ kx::kProgramKey);
  return &kx::g_descriptor;
}
