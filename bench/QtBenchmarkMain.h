#pragma once

#include "view/qt/TGLPaintBox.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <clocale>
#include <functional>

// The body of main for benchmarks that need the application object of Qt and a GL context:
// the view's surface format before the application exists, numbers in the C locale, and the
// caller's teardown of its windows while the application still exists.
inline int runQtBenchmarks(int argc, char** argv, const std::function<void()>& teardown) {
    TGLPaintBox::setDefaultSurfaceFormat();
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    teardown();
    return 0;
}
