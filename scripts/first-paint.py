#!/usr/bin/env python3
"""Process start to the page's first paint of the real window, without WebDriver.

Starts the app on a fresh data directory and reads the screen pixel at the
window's centre through Xlib every millisecond or so: the bare screen (black)
turns into the empty window's own colour when it maps, and changes again when
the page paints.
Usage: first-paint.py <app> [runs]   (DISPLAY must name a running X server)
"""
import ctypes
import os
import statistics
import subprocess
import sys
import tempfile
import time

xlib = ctypes.CDLL("libX11.so.6")
xlib.XOpenDisplay.restype = ctypes.c_void_p
xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
xlib.XDefaultRootWindow.restype = ctypes.c_ulong
xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
xlib.XDefaultScreen.argtypes = [ctypes.c_void_p]
xlib.XDisplayWidth.argtypes = [ctypes.c_void_p, ctypes.c_int]
xlib.XDisplayHeight.argtypes = [ctypes.c_void_p, ctypes.c_int]
xlib.XGetImage.restype = ctypes.c_void_p
xlib.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                           ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
xlib.XGetPixel.restype = ctypes.c_ulong
xlib.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
xlib.XDestroyImage = None  # a macro in Xlib; the few leaked 1x1 images do not matter
ALL_PLANES = 0xFFFFFFFF
Z_PIXMAP = 2


def centre_pixel(display, root, x, y):
    image = xlib.XGetImage(display, root, x, y, 1, 1, ALL_PLANES, Z_PIXMAP)
    return xlib.XGetPixel(image, 0, 0) & 0xFFFFFF


def one_run(app, display, root, x, y, cache):
    with tempfile.TemporaryDirectory(ignore_cleanup_errors=True) as home:
        env = dict(os.environ, XDG_DATA_HOME=home + "/data", XDG_CACHE_HOME=cache, GSETTINGS_BACKEND="memory")
        start = time.monotonic()
        child = subprocess.Popen([app], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            window_colour = None
            while time.monotonic() - start < 10:
                colour = centre_pixel(display, root, x, y)
                if window_colour is None and colour != 0x000000:
                    window_colour = colour
                elif window_colour is not None and colour != window_colour:
                    return (time.monotonic() - start) * 1000
                time.sleep(0.001)
            raise SystemExit("the page did not paint within 10 s")
        finally:
            child.terminate()
            child.wait()
            time.sleep(1.0)  # let the last run's web processes end


def main():
    app = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    display = xlib.XOpenDisplay(None)
    if not display:
        raise SystemExit("cannot open display")
    screen = xlib.XDefaultScreen(display)
    root = xlib.XDefaultRootWindow(display)
    x, y = xlib.XDisplayWidth(display, screen) // 2, xlib.XDisplayHeight(display, screen) // 2
    # A fresh data directory every time; the cache (GL shaders, web view caches)
    # starts empty, as on the very first start, and stays for the later starts.
    with tempfile.TemporaryDirectory(ignore_cleanup_errors=True) as cache:
        times = [one_run(app, display, root, x, y, cache) for _ in range(runs + 1)]
    print(f"process start to first paint, no WebDriver: first start {times[0]:.0f} ms; "
          f"later starts median of {runs} {statistics.median(times[1:]):.0f} ms "
          f"(each: {', '.join(f'{t:.0f}' for t in times[1:])} ms)")


main()
