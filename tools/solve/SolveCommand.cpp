#include "tools/solve/SolveCommand.h"

#include <array>
#include <charconv>
#include <optional>

#include "flow/Replay.h"
#include "model/PuzzleState.h"
#include "solver/KeyPlan.h"
#include "solver/Search.h"

namespace {

constexpr const char* kUsage = "usage: quilvane-solve [--stage N [--moves | --keys]]";

enum class Listing { Summary, Moves, Keys };

struct Options {
  std::optional<int> stage;
  Listing listing = Listing::Summary;
};

std::optional<Options> ParseOptions(const std::vector<std::string>& args) {
  Options options;
  bool listingGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--stage" && !options.stage && i + 1 < args.size()) {
      const std::string& word = args[++i];
      int stage = 0;
      const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), stage);
      if (ec != std::errc() || end != word.data() + word.size() || stage < 1 || stage > STAGE_COUNT)
        return std::nullopt;
      options.stage = stage;
    } else if ((arg == "--moves" || arg == "--keys") && !listingGiven) {
      options.listing = arg == "--moves" ? Listing::Moves : Listing::Keys;
      listingGiven = true;
    } else {
      return std::nullopt;
    }
  }
  if (listingGiven && !options.stage)
    return std::nullopt;
  return options;
}

void PrintSummary(std::ostream& out, int stage, const solver::Solution& solution) {
  out << "stage " << stage << ": ";
  if (solution.solved)
    out << solution.fewestMoves << " moves";
  else
    out << "no solution";
  out << ", " << solution.statesExplored << " states explored\n";
}

const char* DirectionName(int direction) {
  switch (direction) {
    case DIR_LEFT:
      return "Left";
    case DIR_UP:
      return "Up";
    case DIR_RIGHT:
      return "Right";
    default:
      return "Down";
  }
}

// Names each move by the letter its piece has in the stage: the solver treats pieces of one
// shape as the same, so the letters are followed along the moves on a board of their own.
void PrintMoves(std::ostream& out, int stage, const solver::Solution& solution) {
  using solver::kPlayColumns;
  std::array<char, solver::kPlayCells> letters{};
  for (int cell = 0; cell < solver::kPlayCells; ++cell)
    letters[cell] = StageLayouts[stage - 1][solver::RowOf(cell)][solver::ColumnOf(cell)];

  out << "# stage " << stage << ": " << solution.fewestMoves << " moves\n";
  int number = 0;
  for (const solver::Move& move : solution.moves) {
    const char letter = letters[move.cell];
    out << ++number << ' ' << letter << ' ' << DirectionName(move.direction) << " from ("
        << solver::ColumnOf(move.cell) << ',' << solver::RowOf(move.cell) << ")\n";
    const int width = solver::WidthOf(move.shape);
    const int height = solver::HeightOf(move.shape);
    const int to = solver::Destination(move);
    for (int dy = 0; dy < height; ++dy)
      for (int dx = 0; dx < width; ++dx) letters[move.cell + dy * kPlayColumns + dx] = ' ';
    // The clearing move takes the goal piece off the board; nothing is left to follow.
    if (move == solver::kClearingMove)
      break;
    for (int dy = 0; dy < height; ++dy)
      for (int dx = 0; dx < width; ++dx) letters[to + dy * kPlayColumns + dx] = letter;
  }
}

}  // namespace

int RunSolveCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    out << kUsage << '\n';
    return 0;
  }
  const std::optional<Options> options = ParseOptions(args);
  if (!options) {
    err << kUsage << '\n';
    return 2;
  }

  solver::Solver solver;
  if (!options->stage) {
    for (int stage = 1; stage <= STAGE_COUNT; ++stage)
      PrintSummary(out, stage, solver.Solve(solver::Pack(solver::StagePosition(stage))));
    return 0;
  }

  const int stage = *options->stage;
  const solver::Solution solution = solver.Solve(solver::Pack(solver::StagePosition(stage)));
  if (!solution.solved && options->listing != Listing::Summary) {
    err << "stage " << stage << " cannot be cleared\n";
    return 1;
  }
  switch (options->listing) {
    case Listing::Summary:
      PrintSummary(out, stage, solution);
      break;
    case Listing::Moves:
      PrintMoves(out, stage, solution);
      break;
    case Listing::Keys: {
      const std::vector<std::uint16_t> keys = solver::KeysForMoves(solution.moves);
      out << solver::KeyRecording(stage, keys,
                                  "quilvane-solve --stage " + std::to_string(stage) +
                                      " --keys: " + std::to_string(solution.fewestMoves) +
                                      " moves in " + std::to_string(keys.size()) +
                                      " key presses once the stage has started");
      break;
    }
  }
  return 0;
}
