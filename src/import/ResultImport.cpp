#include "import/ResultImport.h"

#include "base/TickCount.h"
#include "data/DrawDatabaseFile.h"
#include "data/Format.h"
#include "data/GameSpec.h"
#include "data/OfficialFiles.h"
#include "import/DrawCalendar.h"
#include "import/ImportMessages.h"

#include <algorithm>
#include <cstdio>
#include <optional>

namespace sorabito {

namespace {

constexpr std::string_view kRoundPlaceholder = "{round}";

int32_t newestRound(const DrawTable& table) {
    return table.empty() ? 0 : table.back().round;
}

// Finishes a run that stops with one message.
ImportOutcome stopWith(ImportOutcome outcome, ImportStatus status, std::string message, ImportIcon icon,
                       const DrawTable& table, ImportHost& host) {
    outcome.status = status;
    outcome.latestRound = newestRound(table);
    outcome.message = std::move(message);
    host.showMessage(outcome.message, icon);
    return outcome;
}

// The round just below `round` whose date is known, of the held rounds that can exist and the rounds just
// fetched (both ascending); nothing when there is none.
std::optional<DatedRound> dateBefore(int32_t round, const std::vector<DatedRound>& held,
                                     const std::vector<DatedRound>& fetched) {
    std::optional<DatedRound> before;
    const auto below =
        std::lower_bound(held.begin(), held.end(), round, [](const DatedRound& d, int32_t r) { return d.round < r; });
    if (below != held.begin())
        before = *std::prev(below);
    if (!fetched.empty() && fetched.back().round < round && (!before || fetched.back().round > before->round))
        before = fetched.back();
    return before;
}

// Why a fetched round's date cannot be right: not a date, a day still to come, or not after the round before
// it. Empty when it can.
FetchFailure dateCheck(const DrawRecord& record, const std::optional<DatedRound>& before, DrawDay lastDay) {
    const std::optional<DrawDay> day = drawDayOf(record.date);
    if (!day)
        return unreadableRoundReason();
    if (*day > lastDay)
        return notYetDrawnReason(drawDayText(*day));
    if (before && *day <= before->day)
        return notAfterPreviousReason(drawDayText(*day), before->round, drawDayText(before->day));
    return {};
}

// The newest held round to name to the user: the newest that can exist by the calendar, so that a round the
// old import invented (999999) is never named; when no held date fits the calendar at all, the newest held round
// within the bound counted from the first draw.
int32_t newestToName(const DrawTable& table, DrawDay lastDay) {
    const PlausibleDraws plausible = plausibleDraws(table, lastDay);
    if (!plausible.table.empty())
        return plausible.table.back().round;
    const int32_t bound = latestPossibleRound(plausible.newest, lastDay);
    const auto within =
        std::find_if(table.rbegin(), table.rend(), [&](const DrawRecord& d) { return d.round <= bound; });
    return within == table.rend() ? 0 : within->round;
}

// Calls the host's end hook however the phase is left.
template <typename End> class PhaseGuard {
public:
    explicit PhaseGuard(End end) : end_(std::move(end)) {}
    ~PhaseGuard() { end_(); }
    PhaseGuard(const PhaseGuard&) = delete;
    PhaseGuard& operator=(const PhaseGuard&) = delete;

private:
    End end_;
};

} // namespace

std::string roundUrl(std::string_view urlTemplate, int32_t round) {
    const std::string digits = formatText("%04d", round);
    std::string url;
    size_t start = 0;
    for (size_t at; (at = urlTemplate.find(kRoundPlaceholder, start)) != std::string_view::npos;) {
        url.append(urlTemplate.substr(start, at - start));
        url.append(digits);
        start = at + kRoundPlaceholder.size();
    }
    url.append(urlTemplate.substr(start));
    return url;
}

ImportPlan planImport(const DrawTable& table, int32_t latest) {
    const int32_t firstImportable = gameSpec().firstImportRound;
    ImportPlan plan;
    auto room = [&] { return plan.rounds.size() < static_cast<size_t>(kImportBatchLimit); };
    // A round that failed below a later one that arrived would otherwise be lost for good.
    for (size_t i = 1; i < table.size() && room(); ++i) {
        for (int32_t r = std::max(table[i - 1].round + 1, firstImportable); r < table[i].round && room(); ++r) {
            plan.rounds.push_back(r);
            ++plan.healed;
        }
    }
    const int32_t first = table.empty() ? firstImportable : table.back().round + 1;
    for (int32_t r = first; r <= latest && room(); ++r)
        plan.rounds.push_back(r);
    return plan;
}

DrawTable impossibleRounds(const DrawTable& table, DrawDay lastDay) {
    // Only a round number the calendar cannot reach is taken out of the user's table; a round merely dated oddly
    // stays (the import still plans past it). A clock set in the past must not take real rounds out: the newest
    // date the held rounds bear out counts as today when it is later.
    const DrawDay farFuture = DrawDay{std::chrono::year{9999} / 12 / 31};
    const DrawDay upTo = std::max(lastDay, plausibleDraws(table, farFuture).newest.day);
    const int32_t possible = latestPossibleRound(plausibleDraws(table, upTo).newest, upTo);
    DrawTable out;
    for (const DrawRecord& r : table)
        if (r.round > possible)
            out.push_back(r);
    return out;
}

ImportOutcome importResults(const ImportRequest& request, DrawTable& table, ImportHost& host) {
    ImportOutcome outcome;
    const std::string indexUrl = readDownloadSetting(request.settingsFile, indexUrlKey(), request.defaultIndexUrl);
    const std::string roundTemplate = readDownloadSetting(request.settingsFile, roundUrlKey(), request.defaultRoundUrl);

    // Start from what is on disk now: another program may have saved rounds since this table was loaded.
    ReadResult<DrawTable> onDisk = readDrawFile(request.databaseFile);
    if (!onDisk && onDisk.error().reason != FileFault::NotExist)
        return stopWith(outcome, ImportStatus::DatabaseUnreadable, databaseUnreadableMessage(onDisk.error()),
                        ImportIcon::Warning, table, host);
    if (onDisk)
        mergeDraws(table, std::move(*onDisk));

    const auto deadline = DownloadClock::now() + request.deadline;
    DownloadRequest download;
    download.tempFolder = folderOfFile(request.databaseFile);
    download.limits = request.limits;
    download.deadline = deadline;
    download.whileWaiting = [&host] { host.whileWaiting(); };

    int32_t latest = 0;
    FetchFailure indexFailure;
    {
        host.beginIndexDownload();
        PhaseGuard end([&] { host.endIndexDownload(); });
        // The tick count keeps any cache between here and the site from answering with an old index.
        download.url = indexUrl + "?" + std::to_string(tickCountMilliseconds());
        const DownloadResult index = request.fetch(download);
        if (index.ok)
            latest = parseIndexFile(index.bytes);
        indexFailure = index.ok ? unreadableIndexReason() : downloadFailureReason(index);
    }
    if (latest <= 0)
        return stopWith(outcome, ImportStatus::IndexFailed, indexFailedMessage(indexFailure), ImportIcon::Warning,
                        table, host);

    // The index is not trusted beyond the calendar, and rounds held that cannot exist are no base to plan from.
    const DrawDay lastDay = lastPossibleDrawDay(request.clock ? request.clock() : readLocalClock());
    const PlausibleDraws plausible = plausibleDraws(table, lastDay);
    const int32_t possible = latestPossibleRound(plausible.newest, lastDay);
    std::string capNote;
    if (latest > possible) {
        outcome.claimedLatest = latest;
        outcome.possibleLatest = possible;
        capNote = "\n\n" + implausibleIndexNote(latest, possible);
        latest = possible;
    }

    const ImportPlan plan = planImport(plausible.table, latest);
    if (plan.rounds.empty())
        return stopWith(outcome, ImportStatus::UpToDate, upToDateMessage(newestToName(table, lastDay)) + capNote,
                        ImportIcon::Information, table, host);

    outcome.first = plan.rounds.front();
    outcome.last = plan.rounds.back();
    const int count = static_cast<int>(plan.rounds.size());
    if (!host.confirm(importQuestion(outcome.first, outcome.last, count, plan.healed) + capNote)) {
        outcome.status = ImportStatus::Declined;
        outcome.latestRound = newestRound(table);
        return outcome;
    }

    std::vector<DrawRecord> fetched;
    std::vector<DatedRound> fetchedDays;
    bool cancelled = false;
    std::vector<FetchFailure> whys;
    auto fail = [&](int32_t round, const FetchFailure& why) {
        whys.push_back(why);
        outcome.failed.push_back(round);
        outcome.reasons.push_back({round, why.text});
    };
    {
        host.beginRounds(count);
        PhaseGuard end([&] { host.endRounds(); });
        download.cancelled = [&host] { return host.cancelRequested(); };
        std::optional<FetchFailure> stopped; // cancelled, or the deadline passed: the rest is not fetched
        for (int i = 0; i < count; ++i) {
            const int32_t round = plan.rounds[static_cast<size_t>(i)];
            if (!stopped && (!host.roundStarting(round, i, count) || host.cancelRequested()))
                stopped = cancelledReason();
            if (!stopped && DownloadClock::now() >= deadline)
                stopped = deadlineReason(request.deadline);
            if (stopped) {
                fail(round, *stopped);
                continue;
            }
            download.url = roundUrl(roundTemplate, round);
            const DownloadResult file = request.fetch(download);
            DrawRecord record;
            if (!file.ok) {
                if (file.failure == DownloadFailure::Cancelled)
                    stopped = cancelledReason();
                else if (file.failure == DownloadFailure::Deadline)
                    stopped = deadlineReason(request.deadline);
                fail(round, stopped ? *stopped : downloadFailureReason(file));
            } else if (!parseRoundFile(file.bytes, record)) {
                fail(round, roundFileOverCaps(file.bytes) ? oversizedRoundReason() : unreadableRoundReason());
            } else if (record.round != round) {
                // A file for another round would replace a held round or invent a future one.
                fail(round, wrongRoundReason(record.round));
            } else if (const FetchFailure why =
                           dateCheck(record, dateBefore(round, plausible.dated, fetchedDays), lastDay);
                       !why.text.empty()) {
                fail(round, why);
            } else {
                outcome.imported.push_back(round);
                if (const auto day = drawDayOf(record.date))
                    fetchedDays.push_back({round, *day});
                fetched.push_back(std::move(record));
            }
        }
        cancelled = stopped && stopped->local;
    }
    if (fetched.empty()) {
        if (cancelled)
            return stopWith(outcome, ImportStatus::Cancelled, cancelledMessage(), ImportIcon::Information, table, host);
        // A cause on this computer (a full disk) is named before any the site may share.
        const auto local = std::find_if(whys.begin(), whys.end(), [](const FetchFailure& f) { return f.local; });
        const FetchFailure& why = local != whys.end() ? *local : whys.front();
        return stopWith(outcome, ImportStatus::NothingFetched, nothingFetchedMessage(why) + capNote,
                        ImportIcon::Warning, table, host);
    }

    // Never written without the lock: the desktop program may try again, or the rounds are given up unsaved.
    auto busy = [](const SaveResult& r) { return !r && r.error().kind == SaveError::Kind::Busy; };
    // Rounds that cannot exist leave the database with this save, into the file beside it.
    const SetAside setAside = [lastDay](const DrawTable& merged) { return impossibleRounds(merged, lastDay); };
    int64_t moved = 0;
    SaveResult merged = mergeIntoDatabaseFile(request.databaseFile, table, fetched, request.lockWait, setAside, &moved);
    while (busy(merged) && host.retryWhenBusy(busyQuestion()))
        merged = mergeIntoDatabaseFile(request.databaseFile, table, fetched, request.lockWait, setAside, &moved);
    if (busy(merged))
        return stopWith(outcome, ImportStatus::Busy, busyMessage(), ImportIcon::Warning, table, host);
    const bool unreadable = !merged && merged.error().kind == SaveError::Kind::Unreadable;
    const FileError why = merged ? FileError{} : merged.error().file;
    outcome.saved = merged.has_value();
    outcome.status = ImportStatus::Imported;
    outcome.latestRound = newestRound(table);
    host.tableChanged();

    std::vector<std::string> reasonTexts;
    for (const auto& r : outcome.reasons)
        reasonTexts.push_back(r.reason);
    outcome.message = importReport(fetched.front().round, fetched.back().round, static_cast<int>(fetched.size()),
                                   newestToName(table, lastDay), static_cast<int>(outcome.failed.size()),
                                   outcome.saved ? ReportSave::Saved
                                   : unreadable  ? ReportSave::Unreadable
                                                 : ReportSave::Failed,
                                   why) +
                      failureLines(outcome.failed, reasonTexts);
    if (unreadable)
        outcome.message += "\n\n" + databaseUnreadableMessage(why);
    outcome.message += capNote;
    if (moved > 0 && request.movedAsideNote)
        outcome.message += "\n\n" + request.movedAsideNote(moved);
    host.showMessage(outcome.message, ImportIcon::Information);
    return outcome;
}

} // namespace sorabito
