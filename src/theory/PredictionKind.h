#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace sorabito {

// The kinds of prediction run. A wheel run is recorded by the command-line tool's wheel command.
enum class PredictionKind { Parameter, Automatic, Statistical, Value, Wheel };

inline constexpr std::array<PredictionKind, 5> kPredictionKinds = {
    PredictionKind::Parameter, PredictionKind::Automatic, PredictionKind::Statistical, PredictionKind::Value,
    PredictionKind::Wheel};

// The one-letter code the history file stores for a kind.
constexpr std::string_view predictionCode(PredictionKind kind) {
    switch (kind) {
    case PredictionKind::Automatic:
        return "A";
    case PredictionKind::Statistical:
        return "S";
    case PredictionKind::Value:
        return "V";
    case PredictionKind::Wheel:
        return "W";
    case PredictionKind::Parameter:
        break;
    }
    return "P";
}

// The kind a stored code names; nothing for a code no kind has.
constexpr std::optional<PredictionKind> predictionKindOfCode(std::string_view code) {
    for (PredictionKind kind : kPredictionKinds)
        if (predictionCode(kind) == code)
            return kind;
    return std::nullopt;
}

// The kind's name in lists and headings (UTF-8).
constexpr std::string_view predictionKindName(PredictionKind kind) {
    switch (kind) {
    case PredictionKind::Automatic:
        return "おまかせ予想";
    case PredictionKind::Statistical:
        return "統計予想";
    case PredictionKind::Value:
        return "払戻重視";
    case PredictionKind::Wheel:
        return "口数配分";
    case PredictionKind::Parameter:
        break;
    }
    return "パラメーターで予想";
}

// The name of a stored code; a code no kind has reads as the parameter prediction.
constexpr std::string_view modeDisplayName(std::string_view code) {
    return predictionKindName(predictionKindOfCode(code).value_or(PredictionKind::Parameter));
}

} // namespace sorabito
