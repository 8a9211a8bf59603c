// What a start of the player costs the skin: loading the built-in store and
// scanning the three faces into their window shapes (aim: under 5 ms).

#include "built_in_skin.h"
#include "mask_scan.h"
#include "rgn_data.h"
#include "skin_engine.h"

#include <benchmark/benchmark.h>

namespace {

const TColor faceMask = skinColor(0, 102, 0);
const char* const faces[] = {"maincopy.bmp", "maincopyMin.bmp", "main_list.bmp"};

int shapeFace(const TSkinEngine& engine, const char* name, TRgnData& shape)
{
    const TSkinGraphics& store = engine.Graphics();
    shape.SetRects(scanMaskRects(store.Items(store.IndexOf(name))->Bitmap(), faceMask));
    return shape.RectCount();
}

void LoadAndShapeThreeFaces(benchmark::State& state)
{
    for (auto _ : state) {
        TSkinEngine engine;
        loadBuiltInSkin(engine);
        TRgnData shapes[3];
        int rects = 0;
        for (int i = 0; i < 3; ++i)
            rects += shapeFace(engine, faces[i], shapes[i]);
        benchmark::DoNotOptimize(rects);
    }
}
BENCHMARK(LoadAndShapeThreeFaces)->Unit(benchmark::kMillisecond);

void LoadBuiltInStore(benchmark::State& state)
{
    for (auto _ : state) {
        TSkinEngine engine;
        loadBuiltInSkin(engine);
        benchmark::DoNotOptimize(engine.Graphics().Count());
    }
}
BENCHMARK(LoadBuiltInStore)->Unit(benchmark::kMillisecond);

void ShapeFace(benchmark::State& state)
{
    TSkinEngine engine;
    loadBuiltInSkin(engine);
    const char* name = faces[state.range(0)];
    TRgnData shape;
    for (auto _ : state)
        benchmark::DoNotOptimize(shapeFace(engine, name, shape));
    state.SetLabel(name);
}
BENCHMARK(ShapeFace)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

void RegionFromShape(benchmark::State& state)
{
    TSkinEngine engine;
    loadBuiltInSkin(engine);
    TRgnData shape;
    shapeFace(engine, "main_list.bmp", shape);
    for (auto _ : state)
        benchmark::DoNotOptimize(shape.CreateRegion().rectCount());
}
BENCHMARK(RegionFromShape)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
