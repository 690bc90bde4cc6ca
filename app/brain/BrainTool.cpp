#include "app/brain/BrainTool.h"

#include <fstream>
#include <memory>
#include <optional>

#include "ai/graph/BrainAsset.h"
#include "ai/library/GameNodes.h"
#include "ai/nodes/NodeRegistry.h"
#include "app/brain/BrainCatalog.h"
#include "app/brain/BrainDot.h"
#include "app/brain/BrainPrint.h"

namespace qorvan::brain {

namespace {

struct Command {
  bool help = false;
  bool print = false;
  bool strict = false;
  bool catalog = false;
  std::optional<std::string> saveTo;
  std::optional<std::string> dotTo;
  std::optional<std::string> svgTo;
  std::vector<std::string> files;
};

// An error text for a command line that cannot be run.
std::optional<std::string> Parse(const std::vector<std::string>& args, Command& command) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      command.help = true;
    } else if (arg == "--print") {
      command.print = true;
    } else if (arg == "--strict") {
      command.strict = true;
    } else if (arg == "--catalog") {
      command.catalog = true;
    } else if (arg == "--save" || arg == "--dot" || arg == "--svg") {
      if (i + 1 >= args.size() || args[i + 1].empty()) return arg + " needs the path to write to";
      (arg == "--save"  ? command.saveTo
       : arg == "--dot" ? command.dotTo
                        : command.svgTo) = args[++i];
    } else if (arg.size() > 1 && arg[0] == '-') {
      return "unknown option " + arg;
    } else {
      command.files.push_back(arg);
    }
  }
  if (command.help) return std::nullopt;
  if (command.catalog && command.files.empty()) return std::nullopt;
  if (command.files.empty()) return "no brain file given";
  if ((command.saveTo || command.dotTo || command.svgTo) && command.files.size() != 1)
    return "--save, --dot and --svg take exactly one brain file";
  return std::nullopt;
}

size_t NodeCount(const ai::Brain& brain) {
  return brain.Actions.size() + brain.Expressions.size() + brain.Extensions.size() +
         brain.Comments.size();
}

// Checks, prints and saves one file as the command asks; false when it is not sound.
bool RunFile(const Command& command, const std::string& file, const ai::NodeRegistry& registry,
             std::ostream& out, std::ostream& err) {
  std::string error;
  ai::BrainAsset::LoadNotes notes;
  const std::unique_ptr<ai::Brain> brain = ai::BrainAsset::Load(file, registry, error, &notes);
  for (const std::string& line : notes.Errors) err << "error: " << line << '\n';
  for (const std::string& line : notes.Warnings) err << "warning: " << line << '\n';
  if (!brain) {
    out << file << ": " << notes.Errors.size() << (notes.Errors.size() == 1 ? " error" : " errors")
        << '\n';
    return false;
  }
  out << file << ": " << brain->Layers.size() << " layers, " << NodeCount(*brain) << " nodes, "
      << brain->Variables.size() << " variables, " << brain->NodeTriggers.size() << " transitions";
  const bool sound = !(command.strict && !notes.Warnings.empty());
  if (!notes.Warnings.empty())
    out << ": " << notes.Warnings.size() << " warnings" << (command.strict ? " (strict)" : "")
        << '\n';
  else
    out << ": sound\n";
  if (command.print) PrintBrain(*brain, out);
  if (command.dotTo || command.svgTo) {
    const std::string dot = WriteDot(*brain);
    if (command.dotTo) {
      std::ofstream file(*command.dotTo, std::ios::binary | std::ios::trunc);
      file << dot;
      if (!file.flush()) {
        err << "error: " << *command.dotTo << ": cannot be written\n";
        return false;
      }
      out << "drew " << *command.dotTo << '\n';
    }
    if (command.svgTo) {
      if (!RenderSvg(dot, *command.svgTo, error)) {
        err << "error: " << error << '\n';
        return false;
      }
      out << "drew " << *command.svgTo << '\n';
    }
  }

  if (!command.saveTo) return sound;
  if (!sound) {
    err << "error: " << file << ": not saved to " << *command.saveTo
        << ": mend the warnings above first (--strict)\n";
    return false;
  }
  if (!ai::BrainAsset::Save(*brain, *command.saveTo, error)) {
    err << "error: " << error << '\n';
    return false;
  }
  out << "saved " << *command.saveTo << '\n';
  return true;
}

}  // namespace

const char* BrainToolUsage() {
  return "usage: qorvan-brain [--print] [--strict] [--save OUT] [--dot OUT] [--svg OUT] FILE...\n"
         "       qorvan-brain --catalog\n"
         "Checks AI brain files (data/brains/*.json) as the game does at start: the file must\n"
         "load, every id must name a record of the right kind, transitions must stay in their\n"
         "layer and nesting level, and every value must be of a kind its field takes. Each\n"
         "problem is one line: FILE:LINE:COLUMN: /JSON pointer: (the record) what is wrong.\n"
         "  --print     print each brain's layers, nodes, transitions, variables and triggers\n"
         "  --strict    count warnings (an unreachable node, a variable never read) as errors\n"
         "  --save OUT  write the brain back to OUT in the canonical form, with what nothing\n"
         "              reaches dropped and the save lists recomputed (one FILE only)\n"
         "  --dot OUT   write the brain as a Graphviz graph (one FILE only)\n"
         "  --svg OUT   draw the brain as an SVG picture with Graphviz's dot (one FILE only)\n"
         "  --catalog   write the catalogue of every node class as JSON\n"
         "  --help      show this text\n"
         "Exit status: 0 every file is sound, 1 a file is not (or was not written), 2 bad "
         "usage.\n";
}

int RunBrainTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Command command;
  if (const std::optional<std::string> problem = Parse(args, command)) {
    err << "qorvan-brain: " << *problem << '\n' << BrainToolUsage();
    return 2;
  }
  if (command.help) {
    out << BrainToolUsage();
    return 0;
  }
  ai::NodeRegistry registry;
  RegisterGameNodes(registry);
  if (command.catalog) out << WriteCatalog(registry);
  bool sound = true;
  for (const std::string& file : command.files)
    sound = RunFile(command, file, registry, out, err) && sound;
  return sound ? 0 : 1;
}

}  // namespace qorvan::brain
