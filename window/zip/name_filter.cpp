#include "name_filter.h"

namespace kx::zip {

NameFilter::~NameFilter() {
  pcre2_match_data_free(match_);
  pcre2_code_free(code_);
}

bool NameFilter::compile(std::u16string_view pattern) {
  int err = 0;
  PCRE2_SIZE offset = 0;
  code_ = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                        PCRE2_UTF | PCRE2_UCP | PCRE2_CASELESS | PCRE2_MATCH_INVALID_UTF, &err,
                        &offset, nullptr);
  if (!code_) return false;
  pcre2_jit_compile(code_, PCRE2_JIT_COMPLETE);  // the interpreter serves where JIT is missing
  match_ = pcre2_match_data_create_from_pattern(code_, nullptr);
  return match_ != nullptr;
}

bool NameFilter::matches(std::u16string_view text) {
  return pcre2_match(code_, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), 0, 0, match_,
                     nullptr) >= 0;
}

}  // namespace kx::zip
