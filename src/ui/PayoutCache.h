#pragma once

#include "data/DrawRecord.h"
#include "payout/PayoutTypes.h"
#include "service/PayoutBasis.h"

#include <QObject>
#include <future>
#include <memory>
#include <optional>
#include <thread>

namespace sorabito {

// The popularity model of the main window's draw table. The main window starts the fit on a worker thread once
// it is on screen (so that a result window finds it ready); whoever needs it earlier waits for it in hand (a
// result window, under the wait cursor) or hears basisReady (the 期待値 page). The validation of the model, which
// only the 期待値 page shows, follows the fit on the worker when asked for.
class PayoutCache final : public QObject {
    Q_OBJECT
public:
    explicit PayoutCache(QObject* parent = nullptr) : QObject(parent) {}
    ~PayoutCache() override;

    // The table changed: what was fitted is dropped; a fit under way finishes unheard.
    void invalidate();
    // Starts fitting a copy of the table on a worker thread unless the model is fitted or being fitted, and
    // validating it when asked to unless that is done or under way.
    void prepareInBackground(const DrawTable& table, bool validate = true);
    bool ready() const { return basis_ != nullptr; }
    // The model of the table, fitting it here or waiting for the worker's fit.
    const PayoutBasis& basis(const DrawTable& table);
    // Once the worker has checked the model on held-out rounds; null before.
    const PopularityValidation* validation() const { return validation_ ? &*validation_ : nullptr; }

signals:
    void basisReady();
    void validationReady();

private:
    using BasisPtr = std::shared_ptr<const PayoutBasis>;

    int generation_ = 0;
    BasisPtr basis_;
    std::optional<PopularityValidation> validation_;
    std::shared_future<BasisPtr> pending_; // the worker's fit for the current generation
    bool validating_ = false;
    std::jthread worker_;
};

} // namespace sorabito
