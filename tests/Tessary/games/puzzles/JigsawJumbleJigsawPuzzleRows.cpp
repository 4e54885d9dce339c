// The jigsaw rows: every piece dragged from the tray (the jumble: the strip) onto its place; the
// jumble once per picture. The jumble plays the set its launch order deals, an order the program's
// generator shuffles: each row's seed deals its own picture, and the row checks it got that one.

#include "JigsawPlay.h"
#include "PuzzlesRows.h"

namespace curiola::games {

std::vector<QuizPlay> jigsawJumbleJigsawPuzzleRows() {
    std::vector<QuizPlay> rows = {QuizPlay("JigsawPuzzle", "puzzles", solveJigsawPuzzle, 1)};
    struct Picture {
        const char* set;
        uint32_t seed;
    };
    // The first row keeps the table's own seed and the quiz's own name.
    for (const Picture& picture : {Picture{"jumble_farm", kRowSeed}, Picture{"jumble_sea", 1}, Picture{"jumble_space", 3}}) {
        const std::string set = picture.set;
        QuizPlay row("JigsawJumbleQuiz", "puzzles", [set](GameSession& s) { solveJigsawJumbleSet(s, set); }, 1);
        row.seed = picture.seed;
        if (picture.seed != kRowSeed) row.name = "JigsawJumbleQuiz_" + set;
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace curiola::games
