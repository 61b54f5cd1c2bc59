#pragma once

#include <memory>

#include "macro/macro_library.h"
#include "macro/macro_state.h"
#include "paths/runtime_paths.h"
#include "platform/clock/virtual_clock.h"
#include "platform/user/warning_service.h"

namespace devero {

// The macro library without a macro page: the groups and macros on disk, no buttons to tell.
class HeadlessMacroLibrary {
 public:
  HeadlessMacroLibrary(const RuntimePaths& paths, WarningService& warnings)
      : library(*macros, state, paths, warnings, clock_, users_) {}

  std::unique_ptr<MacroState> macros = std::make_unique<MacroState>();  // large: on the heap
  MacroLibraryState state;

 private:
  VirtualClock clock_;  // nothing the command line runs waits
  NoMacroUsers users_;

 public:
  MacroLibrary library;
};

}  // namespace devero
