#pragma once

#include "RecordingServices.h"
#include "data/DrawDatabaseFile.h"
#include "data/DrawRecord.h"

#include <QTemporaryDir>
#include <cstdio>
#include <fstream>
#include <string>

namespace sorabito::test {

// A program folder of its own and recorded desktop services for one test.
class ShellFixture {
public:
    std::string folder() const { return dir_.path().toStdString() + "/"; }
    std::string file(const std::string& name) const { return folder() + name; }

    RecordingServices services;

private:
    QTemporaryDir dir_;
};

// Draws of rounds first..last with distinct ascending numbers; the date of round r is "2020/<r % 12 + 1>/<r % 28 + 1>".
inline DrawTable drawRange(int first, int last) {
    DrawTable table;
    for (int round = first; round <= last; ++round) {
        DrawRecord draw;
        draw.round = round;
        char date[32];
        std::snprintf(date, sizeof date, "2020/%02d/%02d", round % 12 + 1, round % 28 + 1);
        draw.date = date;
        int base = round % 37 + 1;
        for (int i = 0; i < 6; ++i)
            draw.numbers[i] = base + i;
        draw.bonus[0] = base + 6;
        draw.tierWinners[4] = 100000;
        draw.tierPrize[4] = 1000;
        table.push_back(draw);
    }
    return table;
}

inline void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A history file of `tickets` entries, runs of five tickets each.
inline std::string historyFileText(int tickets) {
    std::string text =
        "groupId,dateTime,round,mode,hotCold,oddEven,highLow,sum,tail,hotWindow,no,n1,n2,n3,n4,n5,n6\r\n";
    char line[160];
    for (int i = 0; i < tickets; ++i) {
        int run = i / 5;
        int base = i % 37 + 1;
        std::snprintf(line, sizeof line,
                      "2024%02d%02d%02d%02d00,2024/%02d/%02d %02d:%02d,%d,P,50,50,50,50,50,10,%d,%d,%d,%d,%d,%d,%d\r\n",
                      run / 672 % 12 + 1, run / 24 % 28 + 1, run % 24, run % 60, run / 672 % 12 + 1, run / 24 % 28 + 1,
                      run % 24, run % 60, 1000 + run, i % 5 + 1, base, base + 1, base + 2, base + 3, base + 4,
                      base + 5);
        text += line;
    }
    return text;
}

} // namespace sorabito::test
