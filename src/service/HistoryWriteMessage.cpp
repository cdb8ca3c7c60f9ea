#include "service/HistoryWriteMessage.h"

namespace sorabito {

std::optional<std::string> historyWriteMessage(const SaveResult& result) {
    if (result)
        return std::nullopt;
    switch (result.error().kind) {
    case SaveError::Kind::SaveFailed:
        return historySaveFailedMessage(result.error().file);
    case SaveError::Kind::Unreadable:
        return historyUnreadableMessage(result.error().file);
    case SaveError::Kind::Full:
        return historyFullMessage();
    case SaveError::Kind::Busy:
        break;
    }
    return historyBusyMessage();
}

} // namespace sorabito
