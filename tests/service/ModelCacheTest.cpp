#include "service/ModelCache.h"

#include "service/ValueService.h"
#include "support/RealHistory.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace sorabito {
namespace {

void expectSameValuation(const TicketValuation& a, const TicketValuation& b) {
    EXPECT_EQ(a.round, b.round);
    EXPECT_EQ(a.value.popularity, b.value.popularity);
    EXPECT_EQ(a.value.expectedPayout, b.value.expectedPayout);
    EXPECT_EQ(a.value.withinSupport, b.value.withinSupport);
    EXPECT_EQ(a.averagePayout, b.averagePayout);
    EXPECT_EQ(a.payoutWithoutCarry, b.payoutWithoutCarry);
    for (size_t t = 0; t < 5; ++t)
        EXPECT_EQ(a.value.tiers[t].expectedPrize, b.value.tiers[t].expectedPrize) << t;
}

// A fit read back from the cache values every ticket exactly as a fresh fit does; a file that is not a fit of
// these draws is fitted anew and written over; other draws get a file of their own.
TEST(ModelCache, aFitReadBackValuesExactlyAsAFreshFit) {
    const DrawTable& table = testing::realHistory();
    test::TempFolder folder;
    const std::filesystem::path cache = folder.path() / "cache";
    for (const Pick& ticket : {Pick{3, 11, 19, 26, 34, 40}, Pick{1, 2, 3, 4, 5, 6}}) {
        const auto fresh = valueOneTicket(table, 0, ticket);
        ASSERT_TRUE(fresh);
        const auto written = valueOneTicket(table, 0, ticket, cache); // fits and writes
        const auto read = valueOneTicket(table, 0, ticket, cache);    // reads back
        ASSERT_TRUE(written && read);
        expectSameValuation(*fresh, *written);
        expectSameValuation(*fresh, *read);
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(cache))
        files.push_back(entry.path());
    ASSERT_EQ(files.size(), 1u);
    // Damaged: a number cut short. The fit is done again and the file repaired.
    std::string text;
    {
        std::ifstream in(files[0]);
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    const size_t coefficients = text.find("coefficients");
    ASSERT_NE(coefficients, std::string::npos);
    std::ofstream(files[0]) << text.substr(0, coefficients + 20) << "zz\n";
    const Pick ticket{3, 11, 19, 26, 34, 40};
    expectSameValuation(*valueOneTicket(table, 0, ticket), *valueOneTicket(table, 0, ticket, cache));
    {
        std::ifstream in(files[0]);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), text);
    }
    // An earlier round is fitted on fewer draws: another key, and only the newest file is kept.
    expectSameValuation(*valueOneTicket(table, 2081, ticket), *valueOneTicket(table, 2081, ticket, cache));
    size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(cache))
        count += entry.path() != files[0];
    EXPECT_EQ(count, 1u);
    EXPECT_FALSE(std::filesystem::exists(files[0]));
}

TEST(ModelCache, refusesTextOfAnotherKeyOrShape) {
    const PopularityModel model = fitPopularityModel(testing::realHistory(), 1800);
    const std::string text = modelCacheText(model, "00000000000000aa");
    EXPECT_FALSE(modelFromCacheText(text, "00000000000000aa").coefficients.empty());
    EXPECT_TRUE(modelFromCacheText(text, "00000000000000bb").coefficients.empty());
    EXPECT_TRUE(modelFromCacheText(text.substr(0, text.size() / 2), "00000000000000aa").coefficients.empty());
    EXPECT_TRUE(modelFromCacheText("", "00000000000000aa").coefficients.empty());
}

} // namespace
} // namespace sorabito
