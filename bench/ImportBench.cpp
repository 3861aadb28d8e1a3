// Importing a document item by item through importContentItem. The time per item must not
// grow with the document: run with
//   build/bench/import_bench --benchmark_counters_tabular=true
// and compare the "per_item" column across the sizes.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "runtime/ImportInterface.h"
#include "runtime/RefTableFunctions.h"
#include "tests/runtime/TestModel.h"

namespace {

std::string documentOf(int64_t items) {
    std::string text = "<?xml version = '1.0' encoding = 'ISO-8859-1'?>\n<XMI xmi.version = '1.0'>\n<XMI.content>\n";
    for (int64_t i = 1; i <= items; ++i)
        text += "<Test:Thing xmi.id = 'id." + std::to_string(i) + "' name = 'thing " + std::to_string(i) + "'/>\n";
    return text + "</XMI.content>\n</XMI>\n";
}

void importEvery(XMIParser* reader, RefTablePtr* table) {
    int32_t count = countImportableContents(reader);
    for (int32_t i = 1; i <= count; ++i) delete importContentItem(reader, i, table);
}

// Items per second, and the time of one item (which must not grow with the document).
void reportPerItem(benchmark::State& state, int64_t items) {
    state.SetItemsProcessed(state.iterations() * items);
    state.counters["per_item"] =
        benchmark::Counter(static_cast<double>(items), benchmark::Counter::kIsIterationInvariantRate |
                                                           benchmark::Counter::kInvert);
}

// Parse outside the timing, then import every item in order.
void BM_ImportContentItems(benchmark::State& state) {
    const int64_t items = state.range(0);
    const std::string text = documentOf(items);
    testmodel::TestContext context;
    for (auto _ : state) {
        state.PauseTiming();
        XMIParser* reader = initializeImportMemA(text.c_str(), nullptr, 0);
        RefTablePtr* table = PushRefTable("bench", "", &context);
        state.ResumeTiming();
        importEvery(reader, table);
        state.PauseTiming();
        PopRefTable(&context);
        finalizeImport(reader);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * items);
    state.counters["per_item"] =
        benchmark::Counter(static_cast<double>(items), benchmark::Counter::kIsIterationInvariantRate |
                                                           benchmark::Counter::kInvert);
}

// The same with the parse included, as a client sees it.
void BM_ParseAndImport(benchmark::State& state) {
    const int64_t items = state.range(0);
    const std::string text = documentOf(items);
    testmodel::TestContext context;
    for (auto _ : state) {
        XMIParser* reader = initializeImportMemA(text.c_str(), nullptr, 0);
        RefTablePtr* table = PushRefTable("bench", "", &context);
        importEvery(reader, table);
        PopRefTable(&context);
        finalizeImport(reader);
    }
    reportPerItem(state, items);
}

}  // namespace

BENCHMARK(BM_ImportContentItems)->Arg(20000)->Arg(40000)->Arg(80000)->Arg(160000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseAndImport)->Arg(20000)->Arg(40000)->Arg(80000)->Arg(160000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
