/*
 * Maps common errno values to fixed Japanese phrases, so that callers can append a cause to their
 * own message.
 */
#include "base/SystemErrorText.h"

#include <cerrno>
#include <cstring>

namespace sorabito {

std::string systemErrorText(int error) {
    switch (error) {
    case ENOSPC:
        return "ディスクの空き容量が足りません";
    case EDQUOT:
        return "ディスク使用量の上限に達しました";
    case EFBIG:
        return "ファイルの大きさの上限を超えました";
    case EROFS:
        return "読み取り専用の場所です";
    case EACCES:
    case EPERM:
        return "アクセスする権限がありません";
    case ENOENT:
        return "ファイルまたはフォルダがありません";
    case ENOTDIR:
        return "フォルダではありません";
    case EISDIR:
        return "フォルダです (ファイルではありません)";
    case EIO:
        return "入出力エラーが起きました";
    case ELOOP:
        return "シンボリックリンクです";
    case EMFILE:
    case ENFILE:
        return "開いているファイルが多すぎます";
    case ENOMEM:
        return "メモリが足りません";
    default:
        // An errno with no phrase above still tells its cause through strerror, behind a Japanese
        // prefix that marks it as a system error.
        return std::string("システムエラー: ") + std::strerror(error);
    }
}

} // namespace sorabito
