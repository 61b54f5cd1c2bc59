/*
 * Checks that saving the product file, a macro group file and the group index survives being
 * killed at any moment: a forked child saves two versions of the files in turn until the parent
 * sends SIGKILL after a random delay. Saver owns the runtime paths and macro library that every
 * save and read goes through. MakeVersions must run before any save, since it builds both versions
 * from the factory data that the constructor installs. RunKillTest first saves each version to
 * record each file's exact bytes and reading. After each kill it requires every file to equal one
 * of them byte for byte and read back the same, and it tracks the leftover temporary files that
 * TempFiles finds by name.
 */
#include "reliability/kill_saves.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>

#include "macro/headless_macro_library.h"
#include "macro/macro_file.h"
#include "paths/runtime_paths.h"
#include "platform/fs/file_ops.h"
#include "platform/ini/ini_file.h"
#include "platform/text/utf.h"
#include "platform/user/silent_warnings.h"
#include "profile/background_save.h"
#include "profile/profile_store.h"
#include "support/temp_dir.h"

namespace devero::testing {
namespace {

namespace stdfs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Indexed by KilledFile. TempFiles matches a temporary file's name against these, so they must be
// the files' names as they sit on disk.
constexpr const char* kFileNames[kKilledFileCount] = {"config.ini", "Office.dat", "macroGrp.ini"};

// What one version of the three files holds.
struct Version {
  ProfileSettings settings;
  // Allocated with each Version, so MakeVersions can fill *macros in place. The unique_ptr makes a
  // Version movable but not copyable.
  std::unique_ptr<MacroState> macros = std::make_unique<MacroState>();
  std::array<std::u16string, kMaxGroups> names{};
};

// What a file reads back as, to compare with what a version reads back as.
struct Reading {
  // Set only for the product file: current profile, DPI level, LED type, then every profile's
  // button functions in order.
  std::vector<int32_t> settings;
  // Set only for the group file: the macro in slot 0 as read back.
  std::optional<MacroRecord> macro;
  // Set only for the group index: the group count text, then each group's name.
  std::vector<std::u16string> names;
  // The defaulted comparison lets RunKillTest compare what a file parses to, field by field, apart
  // from its bytes.
  bool operator==(const Reading&) const = default;
};

class Saver {
 public:
  // paths_ is declared before warnings_ and library_, which both take it or warnings_, so both
  // exist by the time library_ is built. The factory data is installed under root before files_ is
  // filled.
  explicit Saver(const stdfs::path& root) : paths_(root, 1), library_(paths_, warnings_) {
    InstallFactoryData(root);
    files_ = {paths_.ProductFile(), paths_.MacroDirectory() / kFileNames[kGroupFile],
              paths_.MacroDirectory() / kFileNames[kGroupIndex]};
  }

  const std::array<stdfs::path, kKilledFileCount>& files() const { return files_; }

  // The factory content as the first version, a changed copy of it as the second.
  void MakeVersions(Version& first, Version& second) {
    // Loads every profile into first.settings. The current profile is then taken from the product
    // file separately.
    ProfileStore store(first.settings, warnings_);
    for (int n = 0; n < kProfileCount; ++n)
      store.LoadProfile(paths_.ConfigDirectory(), n, false);
    first.settings.currentProfile = ReadCurrentProfile(ini::Load(files_[kProductFile]));
    ReadMacroFile(files_[kGroupFile], *first.macros, warnings_, 1);
    library_.library.ReadGroupIndex(false);
    first.names = library_.state.groupNames;

    second.settings = first.settings;
    // Each change stays in range by wrapping. With the four profiles of ApplySave, profile 3
    // becomes (3 + 1) % 4 = 0. The LED type flips only its lowest bit.
    second.settings.currentProfile = (first.settings.currentProfile + 1) % kProfileCount;
    second.settings.dpiLevel = (first.settings.dpiLevel + 1) % kDpiStageCount;
    // Every file gets at least one change so that its two versions differ. RunKillTest stops
    // before any kill if a file's two versions have the same bytes.
    second.settings.buttonFunction[1][2] = 33;
    second.settings.ledType = static_cast<uint8_t>(first.settings.ledType ^ 1);
    *second.macros = *first.macros;
    // Slot 0 is the macro that ApplySave writes (PrepareWriteMacro with index 0) and that Read
    // reads back.
    MacroRecord& m = second.macros->macroTable.slots[0];
    SetMacroName(m, u"Killed in the middle");
    m.repeatCount = static_cast<uint16_t>(m.repeatCount + 7);
    m.stepDelay[0] = static_cast<uint16_t>(m.stepDelay[0] + 100);
    second.names = first.names;
    // Swapping the first two names changes the index while keeping the same names.
    std::swap(second.names[0], second.names[1]);
  }

  // The save of Apply: the selected macro into its group file, then [Init] CurConfig and the
  // four profiles into the product file, on the background save's thread.
  bool ApplySave(const Version& v) {
    // The macro write is prepared here and handed to the background save as its callback, which
    // copies *pending into the lambda. ApplySave's result is whatever Wait reports.
    const auto pending = PrepareWriteMacro(files_[kGroupFile], *v.macros, 0);
    BackgroundSave save;
    save.Start(v.settings, files_[kProductFile], [w = *pending] { return w.Write(); });
    return save.Wait();
  }

  bool SaveIndex(const Version& v) {
    library_.state.groupNames = v.names;
    // The index is always written with a group count of 2, whatever the version holds.
    library_.state.groupCount = 2;
    return library_.library.WriteGroupIndex();
  }

  // Reads a file back through the program's own readers, so that a matching file must also parse
  // to the same values as the recorded version.
  Reading Read(KilledFile which) const {
    Reading r;
    const stdfs::path& file = files_[which];
    if (which == kProductFile) {
      const ini::IniDocument doc = ini::Load(file);
      ProfileSettings s;
      for (int n = 0; n < kProfileCount; ++n)
        ProfileStore::LoadProfileFrom(doc, n, s);
      // Flattened into one vector: current profile, DPI level, LED type, then the whole
      // buttonFunction row of profile 0, then profile 1, and so on.
      r.settings = {ReadCurrentProfile(doc), s.dpiLevel, s.ledType};
      for (const auto& profile : s.buttonFunction)
        r.settings.insert(r.settings.end(), profile.begin(), profile.end());
    } else if (which == kGroupFile) {
      r.macro = ReadMacroFromFile(file, 0, 1);
    } else {
      const ini::IniDocument doc = ini::Load(file);
      r.names.push_back(doc.Get(u"MACRO_GROUP_NUM", u"macGrpNum", u"", 3));
      for (int i = 0; i < kMaxGroups; ++i)
        r.names.push_back(doc.Get(u"MACRO_GROUP_NAME", ToU16(i), u"", kGroupNameRoom + 1));
    }
    return r;
  }

 private:
  RuntimePaths paths_;
  SilentWarnings warnings_;
  HeadlessMacroLibrary library_;
  std::array<stdfs::path, kKilledFileCount> files_;
};

// A temporary file of the save of one of the files, and the process that wrote it.
struct TempFile {
  stdfs::path path;
  KilledFile target;
  pid_t writer;
  // Ordered by path alone, so a std::set of TempFile holds one entry per file name.
  bool operator<(const TempFile& o) const { return path < o.path; }
};

// Scans each directory that holds a saved file once (the set drops duplicates) and picks names of
// the form ".<target>.tmp-<pid>". A temporary name whose target is none of kFileNames is reported
// as a problem and skipped.
std::vector<TempFile> TempFiles(const Saver& saver, std::vector<std::string>& problems) {
  std::set<stdfs::path> dirs;
  for (const auto& file : saver.files())
    dirs.insert(file.parent_path());
  std::vector<TempFile> found;
  for (const auto& dir : dirs) {
    for (const auto& entry : stdfs::directory_iterator(dir)) {
      const std::string name = entry.path().filename().string();
      const size_t at = name.rfind(".tmp-");
      // For example, ".config.ini.tmp-4242" has ".tmp-" at 11, which gives the target "config.ini"
      // and the writer 4242.
      if (name.empty() || name[0] != '.' || at == std::string::npos) continue;
      const std::string target = name.substr(1, at - 1);
      int which = 0;
      while (which < kKilledFileCount && target != kFileNames[which])
        ++which;
      if (which == kKilledFileCount) {
        problems.push_back("a temporary file of no saved file: " + name);
        continue;
      }
      // atoi reads the digits after ".tmp-". A suffix without digits gives 0, which matches no
      // child.
      found.push_back({entry.path(), static_cast<KilledFile>(which),
                       static_cast<pid_t>(std::atoi(name.c_str() + at + 5))});
    }
  }
  return found;
}

// Sleeps for the full time even when a signal interrupts: nanosleep writes the time still left
// back into t, and the loop calls it again. For example, 1500000 us becomes {1 s, 500000000 ns}.
void SleepMicroseconds(long us) {
  timespec t{us / 1000000, (us % 1000000) * 1000};
  while (::nanosleep(&t, &t) != 0) {
  }
}

// The child: saves the second version, then the first, and so on, until it is killed. One
// byte down the pipe after each completed save: 'P' Apply's save, 'I' the index.
[[noreturn]] void SaveForever(Saver& saver, const Version& first, const Version& second, int out) {
  // Starts with the second version because the parent's setup leaves the files at the first, so
  // the child's first save changes every file.
  for (uint64_t i = 0;; ++i) {
    const Version& v = i % 2 == 0 ? second : first;
    const char* done = saver.ApplySave(v) ? "P" : "F";
    // A failed save or a failed write to the pipe ends the child with status 1, which the parent
    // sees as not signaled. 'F' is sent before exiting so the parent can count it.
    if (::write(out, done, 1) != 1 || *done == 'F') ::_exit(1);
    done = saver.SaveIndex(v) ? "I" : "F";
    if (::write(out, done, 1) != 1 || *done == 'F') ::_exit(1);
  }
}

}  // namespace

// Returns at once with the setup problems if any arose. Otherwise it runs up to kills children and
// stops early once 20 problems are gathered.
KillTestReport RunKillTest(const stdfs::path& root, int kills, uint32_t seed) {
  KillTestReport report;
  auto& problems = report.problems;
  Saver saver(root);
  Version first, second;
  saver.MakeVersions(first, second);

  // Each file's bytes and reading in both versions, after a save of each (the first save of
  // the factory files may reformat them); one cycle gives the time a child needs per cycle.
  std::array<std::array<std::string, 2>, kKilledFileCount> bytes;
  std::array<std::array<Reading, 2>, kKilledFileCount> readings;
  Clock::duration cycle{};
  // The rounds save first, second, first. Round 2 must reproduce round 0's bytes, and slots [0]
  // and [1] end up holding the first and second version. Round 0 is not timed.
  for (int round = 0; round < 3; ++round) {
    const Version& v = round == 1 ? second : first;
    const auto start = Clock::now();
    if (!saver.ApplySave(v) || !saver.SaveIndex(v)) problems.push_back("a save failed");
    // cycle ends up as rounds 1 and 2 together.
    if (round > 0) cycle += Clock::now() - start;
    for (int f = 0; f < kKilledFileCount; ++f) {
      const std::string now = ReadFile(saver.files()[f]);
      if (round == 2 && now != bytes[f][0]) problems.push_back("saving again changes the file");
      bytes[f][round % 2] = now;
      readings[f][round % 2] = saver.Read(static_cast<KilledFile>(f));
    }
  }
  for (int f = 0; f < kKilledFileCount; ++f) {
    if (bytes[f][0] == bytes[f][1]) problems.push_back("the two versions of a file are the same");
  }
  if (!problems.empty()) return report;

  std::mt19937 random(seed);
  // Kill delays run from 0 to the measured time, with at least 500 us, so a kill can land anywhere
  // in a child's first cycles, including before its first save completes.
  const long max_delay_us =
      std::max<long>(500, std::chrono::duration_cast<std::chrono::microseconds>(cycle).count());
  std::uniform_int_distribution<long> delay(0, max_delay_us);
  std::set<TempFile> earlier;  // left by earlier children
  const auto start = Clock::now();
  for (int k = 0; k < kills && problems.size() < 20; ++k) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
      problems.push_back("pipe failed");
      break;
    }
    // The child inherits saver and both versions through fork; SaveForever never returns.
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(fds[0]);
      SaveForever(saver, first, second, fds[1]);
    }
    ::close(fds[1]);
    SleepMicroseconds(delay(random));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Counts each byte the child sent: one 'P' or 'I' per completed save, and 'F' per failure.
    std::map<char, int> completed;
    char buf[256];
    // read returns 0 only once every write end is closed. The parent closed its own end before
    // sleeping, and the child's end closed when it died, so this loop drains every byte the child
    // sent.
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) {
      for (ssize_t i = 0; i < n; ++i)
        ++completed[buf[i]];
    }
    ::close(fds[0]);
    ++report.kills;
    report.saves_completed += completed['P'] + completed['I'];
    // The child should only ever end by the SIGKILL. An _exit(1) after a failure shows as not
    // signaled.
    if (completed['F'] > 0 || !WIFSIGNALED(status))
      problems.push_back("a save in the child failed");

    for (int f = 0; f < kKilledFileCount; ++f) {
      const auto which = static_cast<KilledFile>(f);
      std::string now;
      try {
        // A throw from ReadFile is counted as the file being gone.
        now = ReadFile(saver.files()[f]);
      } catch (const std::exception&) {
        problems.push_back(std::string(kFileNames[f]) + " is gone after kill " + std::to_string(k));
        continue;
      }
      // Matched by exact bytes: 0 for the first version, 1 for the second, and -1 for anything
      // else, such as a half-written file.
      const int version = now == bytes[f][0] ? 0 : now == bytes[f][1] ? 1 : -1;
      if (version < 0) {
        problems.push_back(std::string(kFileNames[f]) + " is neither version after kill " +
                           std::to_string(k));
      } else if (saver.Read(which) != readings[f][version]) {
        problems.push_back(std::string(kFileNames[f]) + " reads wrong after kill " +
                           std::to_string(k));
      } else {
        // Counts, per file, how often each version was found.
        ++(version == 0 ? report.found_first : report.found_second)[f];
      }
    }

    // Temporary files of earlier children must be gone once this child completed a save of
    // their file; this child may leave one, of the save it was doing.
    const std::vector<TempFile> temps = TempFiles(saver, problems);
    // A group index temporary file is cleared by an 'I' save, and the other two by Apply's 'P'
    // save.
    const auto saved = [&](KilledFile f) { return completed[f == kGroupIndex ? 'I' : 'P'] > 0; };
    // earlier holds the temporary files found after the previous kill. Each one whose file this
    // child saved at least once must be gone.
    for (const TempFile& old : earlier) {
      const bool gone = !stdfs::exists(old.path);
      if (gone && saved(old.target)) ++report.leftovers_removed_by_next_save;
      if (!gone && saved(old.target)) {
        problems.push_back(old.path.filename().string() + " survived a save after kill " +
                           std::to_string(k));
      }
    }
    int own = 0;
    for (const TempFile& t : temps) {
      // A temporary file named with this child's pid belongs to the save it was in when killed.
      // Any other must already have been seen after an earlier kill.
      if (t.writer == child) {
        ++own;
      } else if (!earlier.count(t)) {
        problems.push_back("a temporary file from nowhere: " + t.path.filename().string());
      }
    }
    // At most one temporary file per killed child is allowed.
    if (own > 1) problems.push_back("the killed child left more than one temporary file");
    report.kills_during_a_write += own;
    // The next kill compares against exactly what is on disk now, including this child's leftover.
    earlier = std::set<TempFile>(temps.begin(), temps.end());
  }
  // The time covers only the kill loop, not the setup saves.
  report.seconds = std::chrono::duration<double>(Clock::now() - start).count();

  // One more save of every file: nothing temporary may be left.
  if (!saver.ApplySave(first) || !saver.SaveIndex(first)) problems.push_back("a save failed");
  // The parent's final save must remove every leftover temporary file, whichever child left it.
  for (const TempFile& t : TempFiles(saver, problems))
    problems.push_back(t.path.filename().string() + " survived the last save");
  return report;
}

}  // namespace devero::testing
