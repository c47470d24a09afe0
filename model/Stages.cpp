#include "model/PuzzleState.h"

// Stage 1 has only one-cell pieces around the goal piece; the later stages bring in longer pieces
// until stage 10, the classic layout of four tall pieces, one wide piece and four small ones.
const std::array<StageLayout, STAGE_COUNT> StageLayouts = {{
    {"######", "#JAAL#", "#KAAM#", "#NOPQ#", "#RSTU#", "#V  W#", "##**##"},
    {"######", "#JAAL#", "#KAAM#", "#NFFO#", "#PQRS#", "#T  U#", "##**##"},
    {"######", "#JAAL#", "#KAAM#", "#GGFF#", "#NOPQ#", "#T  U#", "##**##"},
    {"######", "#JAAL#", "#KAAM#", "#GGFF#", "#PHHS#", "#T  U#", "##**##"},
    {"######", "#JAAL#", "#KAAM#", "#HHII#", "#GGFF#", "#T  U#", "##**##"},
    {"######", "#BAAC#", "#BAAC#", "#JKLM#", "#NOPQ#", "#T  U#", "##**##"},
    {"######", "#BAAC#", "#BAAC#", "#DKLE#", "#DOPE#", "#T  U#", "##**##"},
    {"######", "#BAAC#", "#BAAC#", "#JFFL#", "#KPQM#", "#T  U#", "##**##"},
    {"######", "#BAAC#", "#BAAC#", "#FFGG#", "#KPQM#", "#T  U#", "##**##"},
    {"######", "#BAAC#", "#BAAC#", "#DGGE#", "#DJKE#", "#T  U#", "##**##"},
}};
