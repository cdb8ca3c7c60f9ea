#pragma once

#include "payout/PayoutTypes.h"
#include "theory/PredictionBatch.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace sorabito {

// One ticket of a run as the result window paints it and the command line prints it (UTF-8).
struct TicketLine {
    int32_t no = 0;
    std::array<int32_t, 6> numbers{};
    std::string numbersText; // "03 11 19 24 36 42"
    // Its score, "62点"; for a "払戻重視" run the return rate of its valuation, "還元率 62%" (empty when the tickets
    // were not valued: its score would be a theory's).
    std::string score;
    std::string details; // the shape counts, or the statistical counts
    std::string value;   // "人気 ×0.6  期待払戻 86円", or empty when the tickets were not valued
    double total = 0.0;  // the score the command line prints
};

// Everything the result window shows of one run, and its clipboard text.
struct PredictionReport {
    int32_t round = 0;
    std::string windowTitle; // "第2086回 予想結果"
    std::string gameTitle;   // "LOTO6"
    std::string heading;     // "第 2086 回  候補 10 口  (パラメーターで予想)"
    std::string parameterText;
    std::vector<TicketLine> tickets;
    std::string note;
    // A heading line, then one "%2d: " line of numbers per ticket (with its value when known), each ended by CR LF.
    std::string clipboardText;
};

// `values` (one per ticket, or none) adds each ticket's popularity and expected payout to its line, and to the
// note the carry-over they assume.
PredictionReport predictionReport(const PredictionBatch& batch, const RoundValues& values = {});

// The lines the window's painted card is read out as, for assistive technology.
std::vector<std::string> reportContentLines(const PredictionReport& report);

// "03 11 19 24 36 42": a ticket's numbers as every list and line shows them.
std::string ticketNumbersText(const int32_t* numbers);

// "  1:  03 11 19 24 36 42   62点  奇3:偶3 ...": one ticket as the command line prints a run.
std::string ticketPrintLine(const TicketLine& line);

} // namespace sorabito
