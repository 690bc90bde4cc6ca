#include <iostream>
#include <string>
#include <vector>

#include "app/brain/BrainTool.h"
#include "platform/engine/Log.h"

int main(int argc, char** argv) {
  // The tool reports the loader's warnings itself, with the rest of its findings.
  qorvan::platform::engine::Log::SetConsole(false);
  const std::vector<std::string> args(argv + 1, argv + argc);
  return qorvan::brain::RunBrainTool(args, std::cout, std::cerr);
}
