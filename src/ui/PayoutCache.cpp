#include "ui/PayoutCache.h"

namespace sorabito {

PayoutCache::~PayoutCache() {
    if (worker_.joinable())
        worker_.join();
}

void PayoutCache::invalidate() {
    ++generation_;
    basis_.reset();
    validation_.reset();
    pending_ = {};
    validating_ = false;
}

void PayoutCache::prepareInBackground(const DrawTable& table, bool validate) {
    const bool fit = !basis_ && !pending_.valid();
    validate = validate && !validation_ && !validating_;
    if (!fit && !validate)
        return;
    // The worker of an older table has at most its validation left to do.
    if (worker_.joinable())
        worker_.join();
    std::shared_ptr<std::promise<BasisPtr>> promise;
    if (fit) {
        promise = std::make_shared<std::promise<BasisPtr>>();
        pending_ = promise->get_future().share();
    }
    validating_ = validate;
    auto copy = std::make_shared<const DrawTable>(table);
    const int generation = generation_;
    worker_ = std::jthread([this, promise, copy, generation, validate] {
        std::shared_ptr<const PayoutBasis> fitted;
        if (promise) {
            auto basis = std::make_shared<const PayoutBasis>(fitPayoutBasis(*copy));
            fitted = basis;
            promise->set_value(basis);
            QMetaObject::invokeMethod(
                this,
                [this, basis, generation] {
                    if (generation != generation_)
                        return;
                    if (!basis_)
                        basis_ = basis;
                    pending_ = {};
                    emit basisReady();
                },
                Qt::QueuedConnection);
        }
        if (!validate)
            return;
        auto validation = std::make_shared<const PopularityValidation>(validatePayoutBasis(*copy, fitted.get()));
        QMetaObject::invokeMethod(
            this,
            [this, validation, generation] {
                if (generation != generation_)
                    return;
                validation_ = *validation;
                validating_ = false;
                emit validationReady();
            },
            Qt::QueuedConnection);
    });
}

const PayoutBasis& PayoutCache::basis(const DrawTable& table) {
    if (!basis_) {
        if (pending_.valid())
            basis_ = pending_.get();
        else
            basis_ = std::make_shared<const PayoutBasis>(fitPayoutBasis(table));
        pending_ = {};
    }
    return *basis_;
}

} // namespace sorabito
