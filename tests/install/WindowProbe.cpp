// vorn-window-probe: looks at and closes a real window under X, for the tests
// that start the game in a real window (under Xvfb).
//
//   vorn-window-probe size WINDOW             prints "WIDTH HEIGHT"
//   vorn-window-probe place WINDOW            prints "X Y", its corner on the screen
//   vorn-window-probe find TITLE              waits until a window of that title
//                                             exists, then prints its id
//   vorn-window-probe wait-manager            waits until a window manager runs
//                                             (one that says so on the root window)
//   vorn-window-probe pixel WINDOW X Y ...    prints "R G B" for each point
//   vorn-window-probe close WINDOW            asks the window to close, as a
//                                             window manager's close button does
//   vorn-window-probe wait-pixel TITLE X Y R G B
//                                             waits until a window of that title
//                                             shows the colour at (X, Y), then
//                                             prints the time of day in ms
//   vorn-window-probe shot WINDOW FILE N [X Y W H]
//                                             checks that the window is made of
//                                             N x N blocks of one colour each and
//                                             writes it shrunk by N as a binary
//                                             PPM, the rectangle X Y W H (in
//                                             shrunk pixels) painted black
//   vorn-window-probe fitted WINDOW FRAME X Y W H [BX BY BW BH]
//                                             checks that the window's area X Y W H
//                                             shows FRAME (a binary PPM as shot
//                                             writes it) fitted sharp: a window
//                                             pixel inside one frame pixel has its
//                                             colour, one across an edge lies
//                                             between the frame pixels it covers;
//                                             the frame's rectangle BX BY BW BH is
//                                             not checked; prints "SOLID MIXED",
//                                             how many of each it found
//   vorn-window-probe colour VALUE ...        prints "R G B" for each 16-bit
//                                             pixel of the game (decimal or
//                                             0x-hexadecimal): the colour the
//                                             game's window shows for it
//
// WINDOW is a decimal or 0x-hexadecimal X window id (as xdotool prints it),
// or "root" for the whole screen.
#include "gfx/Rgb565.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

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

// A window manager creates and destroys windows while the probe walks the
// tree: a window gone meanwhile is simply not the one looked for, where
// Xlib's own handler would end the program.
int ignoreError(Display*, XErrorEvent*) { return 0; }

int printPlace(Display* display, Window window) {
    int x = 0;
    int y = 0;
    Window child = 0;
    if (XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child) == 0)
        return ExitFailed;
    std::printf("%d %d\n", x, y);
    return ExitDone;
}

int printSize(Display* display, Window window) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes) == 0) return ExitFailed;
    std::printf("%d %d\n", attributes.width, attributes.height);
    return ExitDone;
}

// "R G B" of one pixel of the window, or "outside".
std::string pixelAt(Display* display, Window window, int x, int y) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes) == 0) return "outside";
    if (x < 0 || y < 0 || x >= attributes.width || y >= attributes.height) return "outside";
    XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) return "outside";
    const unsigned long pixel = XGetPixel(image, 0, 0);
    char text[32];
    std::snprintf(text, sizeof text, "%u %u %u", component(pixel, image->red_mask), component(pixel, image->green_mask),
                  component(pixel, image->blue_mask));
    XDestroyImage(image);
    return text;
}

int printPixels(Display* display, Window window, int count, char** points) {
    for (int i = 0; i + 1 < count; i += 2) {
        std::printf("%s\n", pixelAt(display, window, std::atoi(points[i]), std::atoi(points[i + 1])).c_str());
    }
    return ExitDone;
}

// The first window below root whose name is title, or 0.
Window findWindow(Display* display, Window root, const char* title) {
    char* name = nullptr;
    if (XFetchName(display, root, &name) != 0 && name != nullptr) {
        const bool found = std::strcmp(name, title) == 0;
        XFree(name);
        if (found) return root;
    }
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, root, &root, &parent, &children, &count) == 0) return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && found == 0; ++i) found = findWindow(display, children[i], title);
    if (children != nullptr) XFree(children);
    return found;
}

struct Area {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool holds(int px, int py) const { return px >= x && py >= y && px < x + width && py < y + height; }
};

// The window shrunk by factor, one pixel from each block, after checking
// that every pixel of the block has its colour.
bool shrunkImage(XImage* image, int factor, std::vector<unsigned long>& shrunk, int& width, int& height) {
    width = image->width / factor;
    height = image->height / factor;
    shrunk.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    for (int y = 0; y < height * factor; ++y) {
        for (int x = 0; x < width * factor; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            unsigned long& kept = shrunk[static_cast<std::size_t>(y / factor * width + x / factor)];
            if (x % factor == 0 && y % factor == 0) kept = pixel;
            else if (pixel != kept) {
                std::fprintf(stderr, "vorn-window-probe: pixel (%d, %d) differs from its block's\n", x, y);
                return false;
            }
        }
    }
    return true;
}

int writeShot(Display* display, Window window, const char* file, int factor, const Area& blank) {
    XWindowAttributes attributes;
    if (factor < 1 || XGetWindowAttributes(display, window, &attributes) == 0) return ExitFailed;
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr) return ExitFailed;
    std::vector<unsigned long> shrunk;
    int width = 0;
    int height = 0;
    const bool blocks = shrunkImage(image, factor, shrunk, width, height);
    const unsigned long masks[] = {image->red_mask, image->green_mask, image->blue_mask};
    FILE* out = blocks ? std::fopen(file, "wb") : nullptr;
    if (out != nullptr) {
        std::fprintf(out, "P6\n%d %d\n255\n", width, height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const unsigned long pixel = blank.holds(x, y) ? 0 : shrunk[static_cast<std::size_t>(y * width + x)];
                for (const unsigned long mask : masks) std::fputc(static_cast<int>(component(pixel, mask)), out);
            }
        }
        std::fclose(out);
    }
    XDestroyImage(image);
    return out != nullptr ? ExitDone : ExitFailed;
}

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
};

// A binary PPM of 8-bit components; false when the file is not one.
bool readPpm(const char* file, std::vector<Rgb>& pixels, int& width, int& height) {
    FILE* in = std::fopen(file, "rb");
    if (in == nullptr) return false;
    int top = 0;
    const bool header = std::fscanf(in, "P6 %d %d %d", &width, &height, &top) == 3 && top == 255 &&
                        std::fgetc(in) != EOF && width > 0 && height > 0;
    if (header) {
        pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        for (Rgb& pixel : pixels) {
            pixel.r = std::fgetc(in);
            pixel.g = std::fgetc(in);
            pixel.b = std::fgetc(in);
        }
    }
    const bool whole = header && !std::feof(in);
    std::fclose(in);
    return whole;
}

// The frame pixels [first, last] that window pixel v covers, along an axis
// of `length` frame pixels shown as `shown` window pixels.
void coveredPixels(int v, int length, int shown, int& first, int& last) {
    first = static_cast<int>(static_cast<long long>(v) * length / shown);
    last = static_cast<int>((static_cast<long long>(v + 1) * length - 1) / shown);
}

// A component of the window's pixel between the covered frame pixels', with
// one step of rounding.
bool between(int shown, int a, int b, int c, int d) {
    constexpr int Rounding = 1;
    const int low = std::min(std::min(a, b), std::min(c, d));
    const int high = std::max(std::max(a, b), std::max(c, d));
    return shown >= low - Rounding && shown <= high + Rounding;
}

int checkFitted(Display* display, Window window, const char* file, const Area& area, const Area& blank) {
    std::vector<Rgb> frame;
    int width = 0;
    int height = 0;
    if (!readPpm(file, frame, width, height) || area.width < width || area.height < height) return ExitFailed;
    XImage* image = XGetImage(display, window, area.x, area.y, static_cast<unsigned>(area.width),
                              static_cast<unsigned>(area.height), AllPlanes, ZPixmap);
    if (image == nullptr) return ExitFailed;
    const auto at = [&](int x, int y) { return frame[static_cast<std::size_t>(y * width + x)]; };
    long solid = 0;
    long mixed = 0;
    bool sharp = true;
    for (int y = 0; y < area.height && sharp; ++y) {
        int top = 0;
        int bottom = 0;
        coveredPixels(y, height, area.height, top, bottom);
        for (int x = 0; x < area.width && sharp; ++x) {
            int left = 0;
            int right = 0;
            coveredPixels(x, width, area.width, left, right);
            if (blank.holds(left, top) || blank.holds(right, bottom) || blank.holds(left, bottom) ||
                blank.holds(right, top))
                continue;
            const unsigned long pixel = XGetPixel(image, x, y);
            const Rgb shown{static_cast<int>(component(pixel, image->red_mask)),
                            static_cast<int>(component(pixel, image->green_mask)),
                            static_cast<int>(component(pixel, image->blue_mask))};
            const Rgb a = at(left, top);
            const Rgb b = at(right, top);
            const Rgb c = at(left, bottom);
            const Rgb d = at(right, bottom);
            if (left == right && top == bottom) {
                sharp = shown.r == a.r && shown.g == a.g && shown.b == a.b;
                ++solid;
            } else {
                sharp = between(shown.r, a.r, b.r, c.r, d.r) && between(shown.g, a.g, b.g, c.g, d.g) &&
                        between(shown.b, a.b, b.b, c.b, d.b);
                ++mixed;
            }
            if (!sharp)
                std::fprintf(stderr,
                             "vorn-window-probe: pixel (%d, %d) shows %d %d %d, not the frame's pixels "
                             "(%d..%d, %d..%d) fitted\n",
                             x, y, shown.r, shown.g, shown.b, left, right, top, bottom);
        }
    }
    XDestroyImage(image);
    if (!sharp) return ExitFailed;
    std::printf("%ld %ld\n", solid, mixed);
    return ExitDone;
}

int printFoundWindow(Display* display, const char* title) {
    constexpr timespec PollPause{0, 50000000};
    Window window = 0;
    while ((window = findWindow(display, DefaultRootWindow(display), title)) == 0) nanosleep(&PollPause, nullptr);
    std::printf("%lu\n", window);
    return ExitDone;
}

bool managerRuns(Display* display) {
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, AnyPropertyType,
                                          &type, &format, &count, &left, &data);
    if (data != nullptr) XFree(data);
    return status == Success && count > 0;
}

int waitForManager(Display* display) {
    constexpr timespec PollPause{0, 50000000};
    while (!managerRuns(display)) nanosleep(&PollPause, nullptr);
    return ExitDone;
}

int waitForPixel(Display* display, const char* title, int x, int y, const std::string& colour) {
    constexpr timespec PollPause{0, 1000000};
    for (;;) {
        const Window window = findWindow(display, DefaultRootWindow(display), title);
        if (window != 0 && pixelAt(display, window, x, y) == colour) break;
        // A pause between looks, so that the probe does not slow the game down.
        nanosleep(&PollPause, nullptr);
    }
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::printf("%lld\n", static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000);
    return ExitDone;
}

// The game's own widening, so that the tests expect what the game shows.
int printColours(int count, char** values) {
    for (int i = 0; i < count; ++i) {
        const rgb565::Rgb888 c = rgb565::widenedColour(static_cast<std::uint16_t>(std::strtoul(values[i], nullptr, 0)));
        std::printf("%d %d %d\n", c.r, c.g, c.b);
    }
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

int usage() {
    std::fprintf(stderr,
                 "usage: vorn-window-probe size|place|pixel|close WINDOW [X Y ...]\n"
                 "       vorn-window-probe find TITLE\n"
                 "       vorn-window-probe wait-manager\n"
                 "       vorn-window-probe colour VALUE ...\n"
                 "       vorn-window-probe shot WINDOW FILE N [X Y W H]\n"
                 "       vorn-window-probe fitted WINDOW FRAME X Y W H [BX BY BW BH]\n"
                 "       vorn-window-probe wait-pixel TITLE X Y R G B\n");
    return ExitUsage;
}

// The commands that look for something on the display rather than at a window.
int runSearch(Display* display, const std::string& command, int argc, char** argv) {
    if (command == "wait-manager") return waitForManager(display);
    if (command == "find" && argc == 3) return printFoundWindow(display, argv[2]);
    if (command == "wait-pixel" && argc == 8) {
        const std::string colour = std::string(argv[5]) + " " + argv[6] + " " + argv[7];
        return waitForPixel(display, argv[2], std::atoi(argv[3]), std::atoi(argv[4]), colour);
    }
    return usage();
}

int runOnWindow(Display* display, const std::string& command, int argc, char** argv) {
    const std::string named = argv[2];
    const Window window = named == "root" ? DefaultRootWindow(display) : std::strtoul(argv[2], nullptr, 0);
    if (command == "size") return printSize(display, window);
    if (command == "place") return printPlace(display, window);
    if (command == "pixel") return printPixels(display, window, argc - 3, argv + 3);
    if (command == "close") return askToClose(display, window);
    if (command == "shot" && (argc == 5 || argc == 9)) {
        Area blank;
        if (argc == 9) blank = Area{std::atoi(argv[5]), std::atoi(argv[6]), std::atoi(argv[7]), std::atoi(argv[8])};
        return writeShot(display, window, argv[3], std::atoi(argv[4]), blank);
    }
    if (command == "fitted" && (argc == 8 || argc == 12)) {
        const Area area{std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6]), std::atoi(argv[7])};
        Area blank;
        if (argc == 12) blank = Area{std::atoi(argv[8]), std::atoi(argv[9]), std::atoi(argv[10]), std::atoi(argv[11])};
        return checkFitted(display, window, argv[3], area, blank);
    }
    return usage();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    const std::string command = argv[1];
    if (command == "colour") return printColours(argc - 2, argv + 2);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "vorn-window-probe: cannot open the display\n");
        return ExitFailed;
    }
    XSetErrorHandler(ignoreError);
    const bool onWindow = command == "size" || command == "place" || command == "pixel" || command == "close" ||
                          command == "shot" || command == "fitted";
    const int status = !onWindow   ? runSearch(display, command, argc, argv)
                       : argc >= 3 ? runOnWindow(display, command, argc, argv)
                                   : usage();
    XCloseDisplay(display);
    return status;
}
