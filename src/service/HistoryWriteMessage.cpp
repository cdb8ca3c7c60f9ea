#include "service/HistoryWriteMessage.h"

namespace sorabito {

std::optional<std::string> historyWriteMessage(HistoryStore::Write result, const FileError& why) {
    switch (result) {
    case HistoryStore::Write::Saved:
        break;
    case HistoryStore::Write::SaveFailed:
        return historySaveFailedMessage(why);
    case HistoryStore::Write::Unreadable:
        return historyUnreadableMessage(why);
    case HistoryStore::Write::Busy:
        return historyBusyMessage();
    }
    return std::nullopt;
}

} // namespace sorabito
