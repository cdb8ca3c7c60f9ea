#pragma once

#include <cstdint>
#include <vector>

namespace sorabito::test {

// Settings files and the ticket count of the value mode they give, the same in the 期待値 page and in
// `predict --mode value`: [Value] TicketCount stands, [Predict] TicketCount fills in only where it is missing.
struct ValueTicketCountCase {
    const char* ini;
    int32_t count;
};

inline const std::vector<ValueTicketCountCase>& valueTicketCountCases() {
    static const std::vector<ValueTicketCountCase> cases = {
        {"", 10},
        {"[Value]\r\nTicketCount=5\r\n", 5},
        {"[Predict]\r\nTicketCount=15\r\n[Value]\r\nTicketCount=5\r\n", 5},
        {"[Predict]\r\nTicketCount=15\r\n", 15},
        {"[Value]\r\nTicketCount=\r\n[Predict]\r\nTicketCount=5\r\n", 5},
        {"[Value]\r\nTicketCount=7\r\n[Predict]\r\nTicketCount=5\r\n", 10},
        {"[Value]\r\nTicketCount=2\r\n", 20},
    };
    return cases;
}

} // namespace sorabito::test
