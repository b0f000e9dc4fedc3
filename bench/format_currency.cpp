// Cost of one gold-label text: FormatCurrency of a decimal amount with one digit, the call every label
// refresh of the gold counter and of each floating gold label makes; beside it the decimal sum that
// precedes a refresh.
#include <benchmark/benchmark.h>

#include "base/util/Decimal.h"
#include "base/util/MathUtil.h"

namespace {

using KivGF::Decimal;

void BM_FormatCurrencyDecimal(benchmark::State& state) {
    Decimal amount;
    Decimal::TryParse("123456789.50", amount);
    for (auto _ : state) benchmark::DoNotOptimize(KivGF::MathUtil::FormatCurrency(amount, 1));
}
BENCHMARK(BM_FormatCurrencyDecimal);

void BM_FormatCurrencyInt64(benchmark::State& state) {
    int64_t amount = 15550;
    for (auto _ : state) {
        benchmark::DoNotOptimize(amount);
        benchmark::DoNotOptimize(KivGF::MathUtil::FormatCurrency(amount, 1));
    }
}
BENCHMARK(BM_FormatCurrencyInt64);

void BM_DecimalAddScaled(benchmark::State& state) {
    Decimal gold, price;
    Decimal::TryParse("987654321.25", gold);
    Decimal::TryParse("12.5", price);
    for (auto _ : state) {
        benchmark::DoNotOptimize(gold);
        benchmark::DoNotOptimize(gold + price);
    }
}
BENCHMARK(BM_DecimalAddScaled);

void BM_DecimalToString(benchmark::State& state) {
    Decimal gold;
    Decimal::TryParse("987654321.25", gold);
    for (auto _ : state) benchmark::DoNotOptimize(gold.ToString());
}
BENCHMARK(BM_DecimalToString);

}  // namespace

BENCHMARK_MAIN();
