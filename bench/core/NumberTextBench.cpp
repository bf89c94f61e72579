// The conversions every key press runs, against the standard library's.
// Each benchmark converts a whole corpus per iteration; items/s counts texts
// (or numbers), so the rows of one group compare directly.

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "numbertext/Formats.h"
#include "numbertext/ParseNumber.h"

namespace {

// What people type and what the calculator shows and reads back: short
// integers, short decimals, 15-digit results, scientific texts.
const std::vector<std::string> kTypicalTexts = {
    "0",
    "7",
    "12",
    "250",
    "1000",
    "-42",
    "3.14159",
    "0.5",
    "12.75",
    "99.99",
    "1.08",
    "123456789012345",
    "0.333333333333333",
    "14.2857142857143",
    "-2.71828182845905",
    "1.5E-6",
    "2.5E20",
    "-1.23456789012345E-10",
    "6.02214076E23",
};

// Long texts: many digits, long runs of zeros, padding blanks.
std::vector<std::string> LongTexts() {
  return {
      std::string(300, '9'),
      "0." + std::string(300, '0') + "1",
      "1" + std::string(200, '0') + "E-150",
      std::string(100, ' ') + "3.14159" + std::string(100, ' '),
      "3.14159265358979323846264338327950288419716939937510582097494459230781640628",
  };
}

// The results of typical sums, as the formats get them.
const std::vector<double> kTypicalValues = {
    0.0,
    7.0,
    12.0,
    144.0,
    -42.0,
    0.5,
    3.14159,
    12.75,
    0.1 + 0.2,
    1.0 / 3.0,
    100.0 / 7.0,
    -2.718281828459045,
    123456789012345.0,
    1.5e-6,
    2.5e20,
    6.02214076e23,
    -1.23456789012345e-10,
    1e300,
    99.99,
    1.08 * 1.08,
};

// --- Parsing ----------------------------------------------------------------

void Parse(benchmark::State& state, const std::vector<std::string>& texts) {
  for (auto _ : state) {
    for (const std::string& text : texts)
      benchmark::DoNotOptimize(noruka::ParseNumber(text, '.'));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}

void Strtod(benchmark::State& state, const std::vector<std::string>& texts) {
  for (auto _ : state) {
    for (const std::string& text : texts) {
      benchmark::DoNotOptimize(std::strtod(text.c_str(), nullptr));
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}

void FromChars(benchmark::State& state, const std::vector<std::string>& texts) {
  for (auto _ : state) {
    for (const std::string& text : texts) {
      // from_chars takes neither blanks nor a plus sign; skip the blanks it
      // would refuse so that it does the same work.
      const char* first = text.data();
      const char* last = text.data() + text.size();
      while (first < last && *first == ' ')
        ++first;
      double value = 0;
      std::from_chars(first, last, value);
      benchmark::DoNotOptimize(value);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}

void BM_Parse_Typical_ParseNumber(benchmark::State& state) { Parse(state, kTypicalTexts); }
void BM_Parse_Typical_strtod(benchmark::State& state) { Strtod(state, kTypicalTexts); }
void BM_Parse_Typical_from_chars(benchmark::State& state) { FromChars(state, kTypicalTexts); }
void BM_Parse_Long_ParseNumber(benchmark::State& state) { Parse(state, LongTexts()); }
void BM_Parse_Long_strtod(benchmark::State& state) { Strtod(state, LongTexts()); }
void BM_Parse_Long_from_chars(benchmark::State& state) { FromChars(state, LongTexts()); }

BENCHMARK(BM_Parse_Typical_ParseNumber);
BENCHMARK(BM_Parse_Typical_strtod);
BENCHMARK(BM_Parse_Typical_from_chars);
BENCHMARK(BM_Parse_Long_ParseNumber);
BENCHMARK(BM_Parse_Long_strtod);
BENCHMARK(BM_Parse_Long_from_chars);

// --- Formatting ---------------------------------------------------------------
// Every contender ends with a std::string, as the formats do.

void BM_Format_FormatGeneral(benchmark::State& state) {
  for (auto _ : state) {
    for (const double v : kTypicalValues)
      benchmark::DoNotOptimize(noruka::FormatGeneral(v, '.'));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kTypicalValues.size()));
}

void BM_Format_FormatTwoDecimals(benchmark::State& state) {
  for (auto _ : state) {
    for (const double v : kTypicalValues) {
      benchmark::DoNotOptimize(noruka::FormatTwoDecimals(v, '.'));
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kTypicalValues.size()));
}

void BM_Format_to_chars_shortest(benchmark::State& state) {
  char buffer[64];
  for (auto _ : state) {
    for (const double v : kTypicalValues) {
      const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
      benchmark::DoNotOptimize(std::string(buffer, result.ptr));
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kTypicalValues.size()));
}

void BM_Format_snprintf_15g(benchmark::State& state) {
  char buffer[64];
  for (auto _ : state) {
    for (const double v : kTypicalValues) {
      const int n = std::snprintf(buffer, sizeof buffer, "%.15g", v);
      benchmark::DoNotOptimize(std::string(buffer, static_cast<std::size_t>(n)));
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kTypicalValues.size()));
}

BENCHMARK(BM_Format_FormatGeneral);
BENCHMARK(BM_Format_FormatTwoDecimals);
BENCHMARK(BM_Format_to_chars_shortest);
BENCHMARK(BM_Format_snprintf_15g);

}  // namespace

BENCHMARK_MAIN();
