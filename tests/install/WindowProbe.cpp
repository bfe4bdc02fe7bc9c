// vorn-window-probe: looks at and closes a real window under X, for the tests
// that start the game in a real window (under Xvfb).
//
//   vorn-window-probe size WINDOW             prints "WIDTH HEIGHT"
//   vorn-window-probe pixel WINDOW X Y ...    prints "R G B" for each point
//   vorn-window-probe close WINDOW            asks the window to close, as a
//                                             window manager's close button does
//
// WINDOW is a decimal or 0x-hexadecimal X window id (as xdotool prints it).
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int ExitDone = 0;
constexpr int ExitFailed = 1;
constexpr int ExitUsage = 2;

// The component of a pixel under mask, scaled to 0..255.
unsigned component(unsigned long pixel, unsigned long mask) {
    if (mask == 0) return 0;
    int shift = 0;
    while (((mask >> shift) & 1u) == 0) ++shift;
    const unsigned long top = mask >> shift;
    return static_cast<unsigned>(((pixel & mask) >> shift) * 255u / top);
}

int printSize(Display* display, Window window) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes) == 0) return ExitFailed;
    std::printf("%d %d\n", attributes.width, attributes.height);
    return ExitDone;
}

int printPixels(Display* display, Window window, int count, char** points) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes) == 0) return ExitFailed;
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr) return ExitFailed;
    for (int i = 0; i + 1 < count; i += 2) {
        const int x = std::atoi(points[i]);
        const int y = std::atoi(points[i + 1]);
        if (x < 0 || y < 0 || x >= image->width || y >= image->height) {
            std::printf("outside\n");
            continue;
        }
        const unsigned long pixel = XGetPixel(image, x, y);
        std::printf("%u %u %u\n", component(pixel, image->red_mask), component(pixel, image->green_mask),
                    component(pixel, image->blue_mask));
    }
    XDestroyImage(image);
    return ExitDone;
}

int askToClose(Display* display, Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    if (XSendEvent(display, window, False, NoEventMask, &event) == 0) return ExitFailed;
    XFlush(display);
    return ExitDone;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: vorn-window-probe size|pixel|close WINDOW [X Y ...]\n");
        return ExitUsage;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "vorn-window-probe: cannot open the display\n");
        return ExitFailed;
    }
    const std::string command = argv[1];
    const Window window = std::strtoul(argv[2], nullptr, 0);
    int status = ExitUsage;
    if (command == "size") status = printSize(display, window);
    else if (command == "pixel") status = printPixels(display, window, argc - 3, argv + 3);
    else if (command == "close") status = askToClose(display, window);
    XCloseDisplay(display);
    return status;
}
