#!/usr/bin/env python3
"""Frames that a window actually shows, as a person would see them.

Reads one screen pixel through Xlib about every half millisecond and prints the
wall-clock time (epoch milliseconds) of every change of its colour, one per
line, flushed at once. The page under test flips the colour of a small marker at
that spot on every animation frame, so a change on the screen is a frame that
the window painted. Runs until it is terminated.
Usage: frame-sampler.py <x> <y>   (DISPLAY must name a running X server)
"""
import ctypes
import signal
import sys
import time

xlib = ctypes.CDLL("libX11.so.6")
xlib.XOpenDisplay.restype = ctypes.c_void_p
xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
xlib.XDefaultRootWindow.restype = ctypes.c_ulong
xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
xlib.XGetImage.restype = ctypes.c_void_p
xlib.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                           ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
xlib.XGetPixel.restype = ctypes.c_ulong
xlib.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
xlib.XDestroyImage = None  # a macro in Xlib; freed through the image's own function below
ALL_PLANES = 0xFFFFFFFF
Z_PIXMAP = 2


class XImage(ctypes.Structure):
    # Only the leading members up to the function table matter here.
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
                ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int), ("red_mask", ctypes.c_ulong),
                ("green_mask", ctypes.c_ulong), ("blue_mask", ctypes.c_ulong),
                ("obdata", ctypes.c_void_p), ("create_image", ctypes.c_void_p),
                ("destroy_image", ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p))]


def main():
    x, y = int(sys.argv[1]), int(sys.argv[2])
    display = xlib.XOpenDisplay(None)
    if not display:
        raise SystemExit("cannot open display")
    root = xlib.XDefaultRootWindow(display)
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    last = None
    while True:
        image = xlib.XGetImage(display, root, x, y, 1, 1, ALL_PLANES, Z_PIXMAP)
        colour = xlib.XGetPixel(image, 0, 0) & 0xFFFFFF
        ctypes.cast(image, ctypes.POINTER(XImage)).contents.destroy_image(image)
        if colour != last:
            print(f"{time.time() * 1000:.1f}", flush=True)
            last = colour
        time.sleep(0.0005)


main()
