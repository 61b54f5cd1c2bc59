/*
 * Joins names into one readable line for warnings, counting the names beyond the first `shown`
 * instead of listing them.
 */
#include "macro/macro_users.h"

#include "platform/text/utf.h"

namespace devero {

std::u16string NameList(const std::vector<std::u16string>& names, size_t shown) {
  const size_t listed = names.size() <= shown ? names.size() : shown;
  std::u16string text;
  for (size_t i = 0; i < listed; ++i) {
    // " and " goes before a name only when that name is the last one, so a shortened list keeps
    // commas: A–E with shown 2 gives "A, B and 3 more".
    if (i > 0) text += i + 1 == names.size() ? u" and " : u", ";
    text += names[i];
  }
  if (listed < names.size())
    text += u" and " + ToU16(static_cast<long long>(names.size() - listed)) + u" more";
  return text;
}

}  // namespace devero
