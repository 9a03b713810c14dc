// The one entry point of petroxg_bench; each calculation has its own benchmark file beside this one.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
