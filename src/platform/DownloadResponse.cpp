/*
 * Streams a response body into a descriptor while the transfer runs and turns the way it ended
 * into a DownloadResult. The transport calls accept for body bytes and tick between reads; either
 * may stop the transfer through stop, which records the reason in stoppedBy_, and from then on
 * both answer false. finish comes last: it reports the receiver's own reason first, then the
 * transport's, then a status outside 2xx, and only after these reads the body back from the
 * descriptor.
 */
#include "platform/DownloadResponse.h"

#include "base/DurableFile.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace sorabito {

namespace {

// 0 or the errno of the step that failed; exactly `size` bytes are expected.
int readBack(int fd, int64_t size, std::string& bytes) {
    // The writes left the file offset at the end of the body, so reading must start over from 0;
    // this needs a seekable descriptor.
    if (::lseek(fd, 0, SEEK_SET) != 0)
        return errno;
    bytes.resize(static_cast<size_t>(size));
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        // End of file before `size` bytes leaves errno unset, so a file shorter than expected is
        // reported as EIO.
        if (n <= 0)
            return n < 0 ? errno : EIO;
        done += static_cast<size_t>(n);
    }
    return 0;
}

std::string millisecondsText(std::chrono::milliseconds span) {
    return std::to_string(span.count()) + " ms";
}

} // namespace

ResponseReceiver::ResponseReceiver(int fd, const DownloadLimits& limits, DownloadClock::time_point start,
                                   std::optional<DownloadClock::time_point> deadline, std::function<bool()> cancelled)
    : fd_(fd), limits_(limits), deadline_(deadline), cancelled_(std::move(cancelled)), start_(start), lastByte_(start),
      windowStart_(start) {}

bool ResponseReceiver::stop(DownloadFailure why) {
    // The first reason stays: a later check cannot replace the cause that really ended the
    // transfer.
    if (stoppedBy_ == DownloadFailure::None)
        stoppedBy_ = why;
    return false;
}

bool ResponseReceiver::accept(std::string_view chunk) {
    if (stoppedBy_ != DownloadFailure::None)
        return false;
    // Checked before the write, so the file never grows past the cap. With maxBytes 100 and 90
    // received, a chunk of 10 still fits, while one of 11 stops the transfer and none of it is
    // written.
    if (received_ + static_cast<int64_t>(chunk.size()) > limits_.maxBytes)
        return stop(DownloadFailure::TooLarge);
    if (const int error = writeAll(fd_, chunk); error != 0) {
        writeError_ = error;
        return stop(DownloadFailure::TemporaryFile);
    }
    received_ += static_cast<int64_t>(chunk.size());
    windowBytes_ += static_cast<int64_t>(chunk.size());
    // An empty chunk is no progress and must not restart the stall timer.
    if (!chunk.empty())
        lastByte_ = DownloadClock::now();
    return true;
}

bool ResponseReceiver::tick(DownloadClock::time_point now) {
    if (stoppedBy_ != DownloadFailure::None)
        return false;
    if (cancelled_ && cancelled_())
        return stop(DownloadFailure::Cancelled);
    if (deadline_ && now >= *deadline_)
        return stop(DownloadFailure::Deadline);
    if (now - start_ >= limits_.totalTimeout)
        return stop(DownloadFailure::TimedOut);
    if (now - lastByte_ >= limits_.stallTimeout)
        return stop(DownloadFailure::Stalled);
    // Windows follow one another rather than slide, and a zero window turns the check off.
    // Multiplying instead of dividing keeps the comparison exact: at 100 bytes/s over 10000 ms,
    // 999 bytes give 999000 < 1000000 and stop, while 1000 bytes pass and start a new window.
    if (limits_.lowSpeedWindow.count() > 0 && now - windowStart_ >= limits_.lowSpeedWindow) {
        if (windowBytes_ * 1000 < limits_.lowSpeedBytes * limits_.lowSpeedWindow.count())
            return stop(DownloadFailure::TooSlow);
        windowStart_ = now;
        windowBytes_ = 0;
    }
    return true;
}

DownloadResult ResponseReceiver::finish(const TransferEnd& end) {
    DownloadResult result;
    result.httpStatus = end.httpStatus;
    // Returns a copy of `result`, so systemError, refusedScheme and redirectLimit have to be set
    // before it is called.
    auto fail = [&](DownloadFailure why, std::string text) {
        result.failure = why;
        result.error = std::move(text);
        return result;
    };
    switch (stoppedBy_) {
    case DownloadFailure::TooLarge:
        return fail(stoppedBy_, "response larger than " + std::to_string(limits_.maxBytes) + " bytes");
    case DownloadFailure::TemporaryFile:
        result.systemError = writeError_;
        return fail(stoppedBy_, std::string("cannot write the temporary file: ") + std::strerror(writeError_));
    case DownloadFailure::Cancelled:
        return fail(stoppedBy_, "cancelled");
    case DownloadFailure::Deadline:
        return fail(stoppedBy_, "the overall deadline passed");
    case DownloadFailure::TimedOut:
        return fail(stoppedBy_, "no complete answer within " + millisecondsText(limits_.totalTimeout));
    case DownloadFailure::Stalled:
        return fail(stoppedBy_, "no data for " + millisecondsText(limits_.stallTimeout));
    case DownloadFailure::TooSlow:
        return fail(stoppedBy_, "slower than " + std::to_string(limits_.lowSpeedBytes) + " bytes/s over " +
                                    millisecondsText(limits_.lowSpeedWindow));
    // Reached when the receiver stopped nothing; the transport's account decides from here.
    default:
        break;
    }
    if (end.tooLarge)
        return fail(DownloadFailure::TooLarge, "response larger than " + std::to_string(limits_.maxBytes) + " bytes");
    if (end.timedOut)
        return fail(DownloadFailure::TimedOut, end.detail.empty() ? "timed out" : end.detail);
    if (!end.completed) {
        if (end.cause == DownloadFailure::RedirectRefused)
            result.refusedScheme = end.refusedScheme;
        if (end.cause == DownloadFailure::TooManyRedirects)
            result.redirectLimit = limits_.maxRedirects;
        return fail(end.cause, end.detail.empty() ? "transfer failed" : end.detail);
    }
    if (end.httpStatus < 200 || end.httpStatus > 299)
        return fail(DownloadFailure::HttpStatus, "HTTP status " + std::to_string(end.httpStatus));
    if (const int error = readBack(fd_, received_, result.bytes); error != 0) {
        // A failed read may have filled part of the buffer; a failure carries no partial body.
        result.bytes.clear();
        result.systemError = error;
        return fail(DownloadFailure::TemporaryFile,
                    std::string("cannot read the temporary file back: ") + std::strerror(error));
    }
    result.ok = true;
    return result;
}

} // namespace sorabito
