// quilvane-solve: the fewest moves for each stage, found by breadth-first search, and the keys
// that play them. See SolveCommand.h for the arguments.
#include <iostream>
#include <string>
#include <vector>

#include "tools/solve/SolveCommand.h"

int main(int argc, char** argv) {
  return RunSolveCommand(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
