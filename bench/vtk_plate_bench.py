#!/usr/bin/python3
"""Frame times of a flat plate of 1000 x 1000 quads filling 1000 x 1000 pixels of a 1280 x 1024
view, drawn by VTK (a vtkPlaneSource of that resolution) as a surface, as a wireframe and as a
surface with edges; given the path of our drawing benchmark, also ours (the same plate, its
drawing kept: BM_DrawQuadGrid/n:1000/recorded:1, the median of three repetitions) in the same
modes, the two taken in turn so that a change in the machine's load shows in both. VTK draws with one sample a pixel, as our
view does; --vtk-samples 8 gives its default multisampling instead. Needs a display and VTK's
Python module (Debian: python3-vtk9); run with the system Python:

  xvfb-run -a -s "-screen 0 1280x1024x24" /usr/bin/python3 bench/vtk_plate_bench.py \\
      build/bench/bench/gl_draw_bench --rounds 3
"""

import argparse
import json
import statistics
import subprocess
import time

import vtk

SIZE = 1000
MODES = [  # ours, VTK, name
    (1, "wireframe", "edges"),
    (2, "surface", "faces"),
    (3, "surface with edges", "faces under edges"),
]


def make_view(samples):
    plane = vtk.vtkPlaneSource()
    plane.SetOrigin(0, 0, 0)
    plane.SetPoint1(SIZE, 0, 0)
    plane.SetPoint2(0, SIZE, 0)
    plane.SetResolution(SIZE, SIZE)
    mapper = vtk.vtkPolyDataMapper()
    mapper.SetInputConnection(plane.GetOutputPort())
    actor = vtk.vtkActor()
    actor.SetMapper(mapper)
    renderer = vtk.vtkRenderer()
    renderer.AddActor(actor)
    window = vtk.vtkRenderWindow()
    window.SetSize(1280, 1024)
    window.AddRenderer(renderer)
    # Nothing shown: our benchmark draws into the view's frame buffer only.
    window.SetMultiSamples(samples)
    window.SwapBuffersOff()
    camera = renderer.GetActiveCamera()
    camera.ParallelProjectionOn()
    camera.SetFocalPoint(SIZE / 2, SIZE / 2, 0)
    camera.SetPosition(SIZE / 2, SIZE / 2, 10)
    camera.SetParallelScale(1024 / 2)  # one unit a pixel
    renderer.ResetCameraClippingRange()
    return window, actor.GetProperty()


def vtk_frame_ms(window, prop, mode, frames):
    """The median of `frames` frames."""
    if mode == "wireframe":
        prop.SetRepresentationToWireframe()
        prop.EdgeVisibilityOff()
    else:
        prop.SetRepresentationToSurface()
        prop.SetEdgeVisibility(mode == "surface with edges")
    for _ in range(2):  # the first frame of a representation builds its buffers
        window.Render()
        window.WaitForCompletion()
    times = []
    for _ in range(frames):
        start = time.perf_counter()
        window.Render()
        window.WaitForCompletion()
        times.append(1000 * (time.perf_counter() - start))
    return statistics.median(times)


def our_frame_ms(bench, mode):
    out = subprocess.run(
        [bench, "--benchmark_filter=^BM_DrawQuadGrid/n:1000/mode:%d/recorded:1/" % mode,
         "--benchmark_repetitions=3", "--benchmark_report_aggregates_only=true",
         "--benchmark_format=json"],
        check=True, capture_output=True, text=True).stdout
    run = next(b for b in json.loads(out)["benchmarks"] if b.get("aggregate_name") == "median")
    assert run["time_unit"] == "ms"
    return run["real_time"]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("bench", nargs="?", help="our gl_draw_bench, to measure it in turn")
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--frames", type=int, default=7, help="VTK frames a measure")
    parser.add_argument("--vtk-samples", type=int, default=0,
                        help="VTK's samples a pixel (0: one, as ours; VTK's default is 8)")
    args = parser.parse_args()
    window, prop = make_view(args.vtk_samples)
    results = {name: [] for _, _, name in MODES}
    for round_ in range(args.rounds):
        for ours, theirs, name in MODES:
            mine = our_frame_ms(args.bench, ours) if args.bench else None
            vtk_ms = vtk_frame_ms(window, prop, theirs, args.frames)
            results[name].append((mine, vtk_ms))
            line = "round %d  %-18s VTK %7.1f ms" % (round_ + 1, name, vtk_ms)
            if mine is not None:
                line += "  ours %7.1f ms  ours/VTK %.2f" % (mine, mine / vtk_ms)
            print(line, flush=True)
    print()
    for name, pairs in results.items():
        vtk_times = [v for _, v in pairs]
        line = "%-18s VTK %.0f-%.0f ms" % (name, min(vtk_times), max(vtk_times))
        if args.bench:
            mine = [m for m, _ in pairs]
            ratios = [m / v for m, v in pairs]
            line += "  ours %.0f-%.0f ms  ours/VTK %.2f-%.2f" % (
                min(mine), max(mine), min(ratios), max(ratios))
        print(line)


if __name__ == "__main__":
    main()
