// The cost of giving a directory's names their 8.3 aliases: many long names sharing one stem
// (the "~N" search) against as many plain 8.3 names.
#include "FatNames.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> SharedStemNames(int count)
{
    std::vector<std::string> names;
    names.reserve(count);
    for (int i = 0; i < count; ++i)
        names.push_back("背景图片" + std::to_string(i) + ".bmp");
    return names;
}

std::vector<std::string> PlainNames(int count)
{
    std::vector<std::string> names;
    names.reserve(count);
    for (int i = 0; i < count; ++i)
        names.push_back("P" + std::to_string(1000000 + i) + ".BMP");
    return names;
}

// Each name as the image writer takes it: as it is when it is a plain 8.3 name, else an alias.
void TakeAll(const std::vector<std::string>& names)
{
    halvex::ShortNameTable table;
    for (const std::string& name : names) {
        if (auto plain = halvex::PlainShortName(name); plain && table.Take(*plain))
            continue;
        benchmark::DoNotOptimize(table.MakeAlias(name));
    }
}

void SharedStem(benchmark::State& state)
{
    const auto names = SharedStemNames(static_cast<int>(state.range(0)));
    for (auto _ : state)
        TakeAll(names);
}

void Plain(benchmark::State& state)
{
    const auto names = PlainNames(static_cast<int>(state.range(0)));
    for (auto _ : state)
        TakeAll(names);
}

} // namespace

BENCHMARK(SharedStem)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(Plain)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
