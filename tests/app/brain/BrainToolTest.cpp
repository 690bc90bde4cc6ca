/*
 * Runs the brain tool in-process through RunBrainTool and judges it by exit status, output text
 * and the files it leaves behind. Inputs are the game's own brain files, copies of guard.json with
 * one edit, or small JSON texts written on the spot. The fixture gives each test a scratch folder
 * and captures both output streams. The expected statuses are 0 for success, 1 for a brain that
 * cannot be loaded, accepted or saved, and 2 for a wrong command line.
 */
#include "app/brain/BrainTool.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ai/graph/BrainAsset.h"
#include "ai/library/GameNodes.h"
#include "ai/nodes/NodeRegistry.h"

namespace qorvan::brain {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, so check the tool's status before
// comparing contents.
std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

void WriteFile(const fs::path& path, const std::string& text) {
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // tool opens it.
  std::ofstream(path, std::ios::binary) << text;
}

fs::path Brains() {
  const char* data = std::getenv("QORVAN_DATA");
  return fs::path(data ? data : "data") / "brains";
}

class BrainTool : public ::testing::Test {
 protected:
  struct Run {
    int status;
    std::string out;
    std::string err;
  };
  // The arguments start after the program name: an empty list means a command line with nothing on
  // it.
  static Run Tool(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunBrainTool(args, out, err);
    return {status, out.str(), err.str()};
  }
  // guard.json with one piece of text replaced.
  fs::path Damaged(const std::string& from, const std::string& to) {
    // Only the first match is replaced. If guard.json no longer holds the text, the expectation
    // fails and an unchanged copy is still written. The copy keeps the name guard.json because the
    // expected messages contain it.
    std::string text = ReadFile(Brains() / "guard.json");
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    const fs::path path = folder / "guard.json";
    WriteFile(path, text);
    return path;
  }

  void SetUp() override {
    // The process id keeps test programs running at the same time out of each other's folders.
    folder = fs::temp_directory_path() / ("qorvan-brain-test-" + std::to_string(getpid()));
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  fs::path folder;
};

TEST_F(BrainTool, TheGamesBrainsAreSound) {
  int count = 0;
  for (const auto& entry : fs::directory_iterator(Brains())) {
    if (entry.path().extension() != ".json") continue;
    SCOPED_TRACE(entry.path().string());
    ++count;
    const Run run = Tool({"--print", entry.path().string()});
    EXPECT_EQ(run.status, 0) << run.err;
    // Status 0 still allows warnings on the error stream, but no errors.
    EXPECT_EQ(run.err.find("error:"), std::string::npos) << run.err;
    EXPECT_NE(run.out.find("layer 0 \""), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("action "), std::string::npos) << run.out;
  }
  // Without this, a folder holding no brains would pass.
  EXPECT_GE(count, 1);
}

TEST_F(BrainTool, DamagedCopiesFailNamingFileAndPath) {
  struct Case {
    const char* from;
    const char* to;
    const char* error;
  };
  const std::vector<Case> cases = {
      {"\"CommunicationDistance\": 25.0", "\"CommunicationDistance\": \"far\"",
       "guard.json:25:28: /CommunicationDistance: expected a number"},
      {"\"Target\": 19", "\"Target\": 999",
       "/Target: (transition 4 \"Init\") 999 names no action node"},
      {"\"Actions\": [\n        5,", "\"Actions\": [\n        55,",
       "guard.json:41:9: /Layers/0/Actions/0: (layer 0 \"Behaviour\") 55 names no action node"},
      {"\"Layers\": [", "\"Layers\": [[", "guard.json:99:12: not valid JSON"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    const Run run = Tool({Damaged(c.from, c.to).string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
  }
  const Run missing = Tool({(folder / "nowhere.json").string()});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("nowhere.json: cannot be opened"), std::string::npos);
}

TEST_F(BrainTool, SavesTheCanonicalForm) {
  // Hand-written: fields left out, its own spacing and order.
  const fs::path source = folder / "hand.json";
  WriteFile(source, R"({"_id": 7, "Layers": [{"Name": "Main", "Actions": [3],
    "Entry": {"Init": 1, "Triggers": []}}],
    "NodeTriggers": [{"id": 1, "Name": "Init", "Target": 3}, {"id": 4}, {"id": 5}],
    "Actions": [{"id": 3, "Name": "Patrol", "Parent": 0, "Triggers": [],
                 "SuccessTrigger": 4, "FailureTrigger": 5}]})");
  const fs::path saved = folder / "saved.json";
  const Run run = Tool({"--save", saved.string(), source.string()});
  ASSERT_EQ(run.status, 0) << run.err;

  ai::NodeRegistry registry;
  RegisterGameNodes(registry);
  std::string error;
  const auto brain = ai::BrainAsset::Load(source.string(), registry, error);
  ASSERT_NE(brain, nullptr) << error;
  // Comparing with the library's own writer keeps the canonical layout out of this test.
  EXPECT_EQ(ReadFile(saved), ai::BrainAsset::Write(*brain));
  const fs::path again = folder / "again.json";
  // Saving a file already in canonical form must give back the same bytes.
  EXPECT_EQ(Tool({"--save", again.string(), saved.string()}).status, 0);
  EXPECT_EQ(ReadFile(again), ReadFile(saved));
}

TEST_F(BrainTool, RefusesToSaveWhatItWouldLoseOrCannotWrite) {
  const fs::path source = folder / "odd.json";
  WriteFile(source, R"({"Actions": [{"id": 1, "Attachment": {"Class": "NoSuchNode"}}],
    "_id": 3})");
  const fs::path saved = folder / "saved.json";
  const Run unknown = Tool({"--save", saved.string(), source.string()});
  EXPECT_EQ(unknown.status, 1);
  // Column 48 is the opening quote of "NoSuchNode", the offending value rather than its key.
  EXPECT_NE(unknown.err.find("odd.json:1:48: /Actions/0/Attachment/Class: unknown node class"),
            std::string::npos)
      << unknown.err;
  EXPECT_FALSE(fs::exists(saved));

  // Warnings pass, unless asked to be strict; then nothing is saved either.
  const fs::path unreachable = folder / "unreachable.json";
  // Layer Main lists node 1, but there is no transition to reach it, which is only a warning.
  WriteFile(unreachable, R"({"Layers": [{"Name": "Main", "Actions": [1]}],
    "Actions": [{"id": 1, "Name": "Idle", "Attachment": {"Class": "Hold"}}], "_id": 1})");
  EXPECT_EQ(Tool({unreachable.string()}).status, 0);
  const Run strict = Tool({"--strict", "--save", saved.string(), unreachable.string()});
  EXPECT_EQ(strict.status, 1);
  EXPECT_NE(strict.err.find("(action node 1 \"Idle\") no transition leads to it"),
            std::string::npos)
      << strict.err;
  EXPECT_NE(strict.err.find("not saved"), std::string::npos);
  EXPECT_FALSE(fs::exists(saved));

  const fs::path plain = folder / "plain.json";
  // This brain must load without errors, so that the missing target folder is the only cause of
  // failure.
  WriteFile(plain, R"({"Layers": [{"Name": "Main"}]})");
  const Run unwritable =
      Tool({"--save", (folder / "no" / "such" / "dir.json").string(), plain.string()});
  EXPECT_EQ(unwritable.status, 1);
  EXPECT_NE(unwritable.err.find("cannot be written"), std::string::npos) << unwritable.err;
}

TEST_F(BrainTool, CommandLine) {
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* fragment;
  };
  // With "--save out.json a.json b.json" the option takes out.json, leaving two inputs where one
  // is allowed. An empty path after --dot counts as no path.
  const std::vector<Case> cases = {
      {{"--help"}, 0, "usage: qorvan-brain"},
      {{}, 2, "no brain file given"},
      {{"--frobnicate", "a.json"}, 2, "unknown option --frobnicate"},
      {{"--save"}, 2, "--save needs the path"},
      {{"--save", "out.json", "a.json", "b.json"}, 2, "exactly one brain file"},
      {{"--dot", "", "a.json"}, 2, "--dot needs the path"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fragment);
    const Run run = Tool(c.args);
    EXPECT_EQ(run.status, c.status);
    // Both streams are joined, so this does not pin down which one carries the message.
    EXPECT_NE((run.out + run.err).find(c.fragment), std::string::npos);
  }
}

}  // namespace
}  // namespace qorvan::brain
