#include "service/ModelCache.h"

#include "base/DurableFile.h"
#include "data/Format.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <system_error>

namespace sorabito {

namespace {

constexpr const char* kHeader = "sorabito-l6 popularity fit 1";

// FNV-1a, 64 bits: a name for the draws, not a guard against anyone crafting a collision (the file is the
// user's own).
struct Fnv {
    uint64_t h = 1469598103934665603ull;
    void bytes(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) {
            h ^= p[i];
            h *= 1099511628211ull;
        }
    }
    template <typename T> void value(const T& v) { bytes(&v, sizeof v); }
};

// What the fit reads, and which program fits: the executable's size and time of writing.
std::string keyOf(const DrawTable& table, int32_t through) {
    Fnv f;
    f.value(through);
    f.value(gameSpec().maxNumber);
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        f.bytes(self.native().data(), self.native().size());
        f.value(static_cast<uint64_t>(std::filesystem::file_size(self, error)));
        f.value(std::filesystem::last_write_time(self, error).time_since_epoch().count());
    }
    for (const DrawRecord& d : table) {
        if (d.round > through)
            break;
        f.value(d.round);
        f.value(d.numbers);
        f.value(d.bonus);
        f.value(d.tierWinners);
        f.value(d.tierPrize);
        f.value(d.carryOver);
        f.value(d.sales);
    }
    return formatText("%016llx", static_cast<unsigned long long>(f.h));
}

std::string hex(double v) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%a", v);
    return buffer;
}

template <typename Range> void writeNumbers(std::ostringstream& out, const char* name, const Range& values) {
    out << name << ' ' << values.size();
    for (const auto& v : values) {
        if constexpr (std::is_floating_point_v<std::decay_t<decltype(v)>>)
            out << ' ' << hex(static_cast<double>(v));
        else
            out << ' ' << v;
    }
    out << '\n';
}

bool readDouble(std::istream& in, double& v) {
    std::string word;
    if (!(in >> word))
        return false;
    char* end = nullptr;
    v = std::strtod(word.c_str(), &end);
    return end == word.c_str() + word.size();
}

template <typename Range> bool readNumbers(std::istream& in, const char* name, Range& values, bool resize) {
    std::string word;
    size_t n = 0;
    if (!(in >> word) || word != name || !(in >> n) || n > 100000)
        return false;
    if (resize) {
        if constexpr (requires { values.resize(n); })
            values.resize(n);
    }
    if (n != values.size())
        return false;
    for (auto& v : values) {
        if constexpr (std::is_floating_point_v<std::decay_t<decltype(v)>>) {
            double d = 0.0;
            if (!readDouble(in, d))
                return false;
            v = static_cast<std::decay_t<decltype(v)>>(d);
        } else if (!(in >> v)) {
            return false;
        }
    }
    return true;
}

} // namespace

std::string modelCacheText(const PopularityModel& m, const std::string& key) {
    std::ostringstream out;
    out << kHeader << '\n' << "key " << key << '\n';
    out << "rounds " << m.fittedThrough << ' ' << m.roundsFitted << ' ' << m.maxNumber << ' '
        << (m.supportKnown ? 1 : 0) << '\n';
    out << "scalars " << hex(m.machineShare) << ' ' << hex(m.ridgeNumbers) << ' ' << hex(m.ridgeShapes) << ' '
        << hex(m.patternFloor) << ' ' << hex(m.patternCeiling) << ' ' << hex(m.weightLow) << ' ' << hex(m.weightHigh)
        << '\n';
    writeNumbers(out, "coefficients", m.coefficients);
    writeNumbers(out, "eras", m.eraFirstRounds);
    writeNumbers(out, "patternLog", m.patternLog);
    writeNumbers(out, "patternPriorLog", m.patternPriorLog);
    writeNumbers(out, "patternSupport", m.patternSupport);
    writeNumbers(out, "featureLow", m.featureLow);
    writeNumbers(out, "featureHigh", m.featureHigh);
    out << "features " << m.features.size() << '\n';
    for (const PopularityFeature& f : m.features)
        out << hex(f.weight) << ' ' << f.name << '\n';
    return out.str();
}

PopularityModel modelFromCacheText(const std::string& text, const std::string& key) {
    std::istringstream in(text);
    std::string line, word;
    PopularityModel m;
    const PopularityModel none;
    if (!std::getline(in, line) || line != kHeader || !std::getline(in, line) || line != "key " + key)
        return none;
    int support = 0;
    if (!(in >> word) || word != "rounds" || !(in >> m.fittedThrough >> m.roundsFitted >> m.maxNumber >> support) ||
        m.maxNumber < 6 || m.maxNumber > kMaxPopularityNumber)
        return none;
    m.supportKnown = support != 0;
    if (!(in >> word) || word != "scalars" || !readDouble(in, m.machineShare) || !readDouble(in, m.ridgeNumbers) ||
        !readDouble(in, m.ridgeShapes) || !readDouble(in, m.patternFloor) || !readDouble(in, m.patternCeiling) ||
        !readDouble(in, m.weightLow) || !readDouble(in, m.weightHigh))
        return none;
    if (!readNumbers(in, "coefficients", m.coefficients, true) || !readNumbers(in, "eras", m.eraFirstRounds, true) ||
        !readNumbers(in, "patternLog", m.patternLog, false) ||
        !readNumbers(in, "patternPriorLog", m.patternPriorLog, false) ||
        !readNumbers(in, "patternSupport", m.patternSupport, false) ||
        !readNumbers(in, "featureLow", m.featureLow, false) || !readNumbers(in, "featureHigh", m.featureHigh, false))
        return none;
    // The fit's columns: numbers, shape features, an intercept per tier and era.
    const size_t columns =
        static_cast<size_t>(m.maxNumber) + popularity::kSupportFeatures + 3 * m.eraFirstRounds.size();
    size_t features = 0;
    if (m.coefficients.size() != columns || m.eraFirstRounds.empty() || !(in >> word) || word != "features" ||
        !(in >> features) || features > 1000)
        return none;
    std::getline(in, line);
    for (size_t i = 0; i < features; ++i) {
        if (!std::getline(in, line))
            return none;
        const size_t space = line.find(' ');
        PopularityFeature f;
        std::istringstream weight(line.substr(0, space));
        if (space == std::string::npos || !readDouble(weight, f.weight))
            return none;
        f.name = line.substr(space + 1);
        m.features.push_back(std::move(f));
    }
    return m;
}

std::filesystem::path userCacheFolder() {
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && xdg[0] == '/')
        return std::filesystem::path(xdg) / "sorabito-l6";
    if (const char* home = std::getenv("HOME"); home && home[0] == '/')
        return std::filesystem::path(home) / ".cache" / "sorabito-l6";
    return {};
}

PopularityModel cachedPopularityModel(const DrawTable& table, int32_t through, const std::filesystem::path& folder) {
    if (folder.empty())
        return fitPopularityModel(table, through);
    const std::string key = keyOf(table, through);
    const std::filesystem::path file = folder / ("popularity-" + key + ".txt");
    if (const ReadResult<std::string> bytes = readFileBytes(file); bytes) {
        PopularityModel model = modelFromCacheText(*bytes, key);
        if (!model.coefficients.empty()) {
            focusPopularityModel(model, table, through + 1);
            return model;
        }
    }
    PopularityModel model = fitPopularityModel(table, through);
    if (!model.coefficients.empty()) {
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (!error && writeFileDurably(file, modelCacheText(model, key))) {
            // One fit is kept: the draws before it will not come back.
            for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
                const std::string name = entry.path().filename().string();
                if (entry.path() != file && name.starts_with("popularity-") && name.ends_with(".txt"))
                    std::filesystem::remove(entry.path(), error);
            }
        }
    }
    return model;
}

} // namespace sorabito
