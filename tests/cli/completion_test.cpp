// The bash completion of devero-cli, run in bash as a completion would run it.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "document_fixture.h"
#include "support/run_command.h"
#include "support/temp_dir.h"

namespace devero::cli {
namespace {

// Completes `line` as if the cursor stood at its end. bash splits the words at "=" too.
constexpr const char* kComplete = R"(
source "$1"
COMP_LINE=$2
COMP_POINT=${#COMP_LINE}
IFS=$' \t\n' read -ra COMP_WORDS <<< "${COMP_LINE//=/ = }"
[[ $COMP_LINE == *[[:space:]] || $COMP_LINE == *= ]] && COMP_WORDS+=("")
COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
_devero_cli
printf '%s\n' "${COMPREPLY[@]}"
)";

// Each line is completed by sourcing the completion script in bash and printing COMPREPLY; an
// empty expectation means no reply at all, as for a lighting.mode value.
TEST(Completion, CommandsOptionsAndDocumentPaths) {
  testing::TempDir root;
  InstallDataWithSkin(root.path());
  const std::string script = (testing::SourceDir() / "data" / "completion" / "devero-cli").string();
  // With --root, the path and assignment completions read the settings of this data.
  const std::string cli = std::string(DEVERO_CLI) + " --root " + root.path().string();
  struct Case {
    std::string line;
    std::vector<std::string> replies;
  };
  const Case cases[] = {
      {std::string(DEVERO_CLI) + " ",
       {"show", "macros", "apply", "read", "get", "set", "verify", "pointer", "autostart"}},
      {std::string(DEVERO_CLI) + " --ro", {"--root"}},
      {std::string(DEVERO_CLI) + " --simulate=/tmp/m.bin ver", {"verify"}},
      {std::string(DEVERO_CLI) + " autostart o", {"on", "off"}},
      {cli + " get dpi.stages.2.",
       {"dpi.stages.2.dpi", "dpi.stages.2.enabled", "dpi.stages.2.color"}},
      {cli + " get --p", {"--paths"}},
      {cli + " set repo", {"reportRate="}},
      {cli + " set reportRate=500 lighting.s", {"lighting.speed=", "lighting.symmetry="}},
      {cli + " set --a", {"--apply"}},
      {cli + " set lighting.mode=St", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // The arguments after the script text become $0, $1 and $2, so the completion file is $1 and
    // the line to complete is $2.
    const auto r = testing::RunCommand("/bin/bash", {"-c", kComplete, "bash", script, c.line});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    std::vector<std::string> replies;
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);) {
      // printf with an empty COMPREPLY still prints one empty line, which is dropped here.
      if (!line.empty()) replies.push_back(line);
    }
    EXPECT_EQ(replies, c.replies);
  }
}

}  // namespace
}  // namespace devero::cli
