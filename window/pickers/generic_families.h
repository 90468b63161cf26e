// The generic family (serif, sans-serif, monospace, cursive, fantasy) that fontconfig's
// configuration assigns to a face name: the aliases of its family-assignment files (numbered
// 40 to 49 by fontconfig's convention), read once per set of files and looked up by name.
#pragma once

#include <string>

typedef struct _FcConfig FcConfig;

namespace kx::pickers {

enum class Generic { kNone, kSerif, kSansSerif, kMonospace, kCursive, kFantasy, kOther };

// The generic the configuration's aliases give the face; kNone when they name none.
Generic generic_family_of(FcConfig *config, const std::u16string &family);

// The same over the text of one configuration file, for tests.
Generic generic_in_config_text(const std::string &xml, const std::u16string &family);

}  // namespace kx::pickers
