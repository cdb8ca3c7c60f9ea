// Any bytes as the settings file: the page settings read from it always lie in the ranges the pages show.
#include "service/PageSettings.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

using namespace sorabito;

namespace {

void check(bool condition) {
    if (!condition)
        std::abort();
}

bool listedCount(int32_t count) {
    return count == 5 || count == 10 || count == 15 || count == 20;
}

bool weight(int32_t w) {
    return w >= 0 && w <= 100;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const int fd = ::memfd_create("settings", MFD_CLOEXEC);
    if (fd < 0 || ::ftruncate(fd, 0) != 0 || ::pwrite(fd, data, size, 0) != static_cast<ssize_t>(size))
        return 0;
    const std::string path = "/proc/self/fd/" + std::to_string(fd);

    const PredictSettings predict = readPredictSettings(path);
    const TheoryWeights& w = predict.weights;
    check(weight(w.hotCold) && weight(w.oddEven) && weight(w.highLow) && weight(w.sum) && weight(w.tail));
    check(w.hotWindow >= 5 && w.hotWindow <= 20);
    check(listedCount(predict.ticketCount));
    check(predict.include.size() <= 255 * 4 && predict.exclude.size() <= 255 * 4);

    const StatSettings stat = readStatSettings(path);
    check(weight(stat.gapWeight) && weight(stat.pairWeight) && weight(stat.zoneWeight));
    check(stat.pairWindow == 0 || stat.pairWindow == 100 || stat.pairWindow == 300 || stat.pairWindow == 500);
    check(listedCount(stat.ticketCount));
    return 0;
}
