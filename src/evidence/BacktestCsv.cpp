/*
 * Flattens a back-test result into one CSV string, with tested rounds as the outer loop and
 * methods as the inner one, so the lines of one round stay together. The round number and a
 * method's tickets are read at the same index from separate vectors, which must therefore run in
 * parallel.
 */
#include "evidence/BacktestCsv.h"

#include "evidence/BacktestText.h"

namespace sorabito {

std::string backtestTicketsCsv(const BacktestResult& result) {
    const int picks = gameSpec().pickCount;
    std::string csv = "round,method,no";
    for (int k = 1; k <= picks; ++k)
        csv += ",n" + std::to_string(k);
    csv += ",matches,bonus,tier,prize\n";
    for (size_t r = 0; r < result.testedRounds.size(); ++r) {
        for (const MethodSummary& method : result.methods) {
            if (r >= method.rounds.size())
                continue;
            const RoundTickets& round = method.rounds[r];
            for (size_t t = 0; t < round.numbers.size() && t < round.outcomes.size(); ++t) {
                const TicketOutcome& outcome = round.outcomes[t];
                csv += std::to_string(result.testedRounds[r]) + ',' + std::string(backtestMethodCode(method.method)) +
                       ',' + std::to_string(t + 1);
                for (int k = 0; k < picks; ++k)
                    csv += ',' + std::to_string(round.numbers[t][static_cast<size_t>(k)]);
                // A prize of 0 prints as "0"; an empty optional leaves the last field blank,
                // keeping the two apart.
                csv += ',' + std::to_string(outcome.mainMatches) + ',' + (outcome.bonusMatched ? "1" : "0") + ',' +
                       std::to_string(outcome.tier) + ',' + (outcome.prize ? std::to_string(*outcome.prize) : "") +
                       '\n';
            }
        }
    }
    return csv;
}

} // namespace sorabito
