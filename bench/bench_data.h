#pragma once

#include <filesystem>

#include "paths/runtime_paths.h"

namespace devero::bench {

// Processor time of the whole process so far, in milliseconds.
double ProcessCpuMs();

// A fresh copy of the factory data under `root` (removed first).
void CopyFactoryData(const std::filesystem::path& root);

// Three more macro groups of ten distinct four-step macros each, and every button of every
// profile on one of them: the largest macro area a download writes.
void AssignMacrosToEveryButton(const RuntimePaths& paths);

}  // namespace devero::bench
