#include "ui/ModeNames.h"

#include "theory/PredictionBatch.h"

namespace sorabito {

QString modeDisplayText(const std::string& code) {
    if (code == PredictionMode::Automatic)
        return QStringLiteral("おまかせ予想");
    if (code == PredictionMode::Statistical)
        return QStringLiteral("統計予想");
    if (code == PredictionMode::Wheel)
        return QStringLiteral("口数配分");
    return QStringLiteral("パラメーターで予想");
}

} // namespace sorabito
