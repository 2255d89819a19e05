// Starts a program and prints how long it takes until the centre of the screen is no
// longer black: the time from start to the show's first frame. The program keeps
// running; its process id is printed too, so a script can go on measuring it.
//
// With --clock SECONDS, the show then plays that long before C goes to its window, and
// the time from the key to the first frame of the world clock follows: until the clock
// panel replaces the skyline's cover on an 800 x 600 stage centred on the screen.
//
// With --idle SECONDS, the program is an idle starter waiting that long (chronivex --idle
// SECONDS): the time counts from the idle moment, SECONDS after the X server's last input
// as the server has it at the start, instead of from the start.
//
// usage: first-frame [--clock SECONDS] [--idle SECONDS] PROGRAM [ARGS...]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <thread>
#include <unistd.h>
#include <vector>
#include <xcb/screensaver.h>
#include <xcb/xcb.h>

namespace {

using Clock = std::chrono::steady_clock;
template <typename T>
using Reply = std::unique_ptr<T, decltype(&free)>;

// The pixels of a rectangle of the screen.
std::vector<uint8_t> grab(xcb_connection_t* connection, xcb_window_t root, int16_t x, int16_t y, uint16_t width,
                          uint16_t height)
{
    const auto cookie = xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, root, x, y, width, height, ~0u);
    Reply<xcb_get_image_reply_t> image(xcb_get_image_reply(connection, cookie, nullptr), &free);
    if (!image)
        return {};
    const uint8_t* data = xcb_get_image_data(image.get());
    return { data, data + xcb_get_image_data_length(image.get()) };
}

// Polls the rectangle every millisecond until 'done' holds for its pixels; the elapsed
// time since 'start' in ms, or a negative number after ten seconds.
template <typename Done>
double waitFor(xcb_connection_t* connection, xcb_window_t root, int16_t x, int16_t y, uint16_t width,
               uint16_t height, Clock::time_point start, Done done)
{
    while (Clock::now() < start + std::chrono::seconds(10)) {
        if (const std::vector<uint8_t> pixels = grab(connection, root, x, y, width, height);
            !pixels.empty() && done(pixels))
            return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return -1;
}

// The viewable top-level window of the process.
xcb_window_t windowOf(xcb_connection_t* connection, xcb_window_t root, pid_t pid)
{
    const auto atomCookie = xcb_intern_atom(connection, 0, 11, "_NET_WM_PID");
    Reply<xcb_intern_atom_reply_t> atom(xcb_intern_atom_reply(connection, atomCookie, nullptr), &free);
    Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr),
                                       &free);
    if (!atom || !tree)
        return 0;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        Reply<xcb_get_property_reply_t> property(
            xcb_get_property_reply(connection, xcb_get_property(connection, 0, children[i], atom->atom,
                                                                XCB_ATOM_CARDINAL, 0, 1), nullptr), &free);
        Reply<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, children[i]), nullptr),
            &free);
        if (property && xcb_get_property_value_length(property.get()) == 4 && attributes
            && attributes->map_state == XCB_MAP_STATE_VIEWABLE
            && *static_cast<const uint32_t*>(xcb_get_property_value(property.get())) == uint32_t(pid))
            return children[i];
    }
    return 0;
}

// The key code that gives the character, or 0.
xcb_keycode_t keycodeOf(xcb_connection_t* connection, xcb_keysym_t keysym)
{
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    Reply<xcb_get_keyboard_mapping_reply_t> mapping(
        xcb_get_keyboard_mapping_reply(connection, xcb_get_keyboard_mapping(connection, setup->min_keycode, count),
                                       nullptr), &free);
    if (!mapping)
        return 0;
    const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(mapping.get());
    for (int i = 0; i < count * mapping->keysyms_per_keycode; ++i)
        if (keysyms[i] == keysym)
            return xcb_keycode_t(setup->min_keycode + i / mapping->keysyms_per_keycode);
    return 0;
}

// A key press and release sent to the window, as a window manager-less desktop delivers it.
void pressKey(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window, xcb_keycode_t keycode)
{
    for (const uint8_t type : { XCB_KEY_PRESS, XCB_KEY_RELEASE }) {
        xcb_key_press_event_t event {};
        event.response_type = type;
        event.detail = keycode;
        event.time = XCB_CURRENT_TIME;
        event.root = root;
        event.event = window;
        event.same_screen = 1;
        xcb_send_event(connection, 1, window, XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE,
                       reinterpret_cast<const char*>(&event));
    }
    xcb_flush(connection);
}

} // namespace

int main(int argc, char** argv)
{
    int first = 1;
    double clockAfter_s = -1;
    double idle_s = -1;
    for (; argc > first + 1 && std::strncmp(argv[first], "--", 2) == 0; first += 2) {
        if (std::strcmp(argv[first], "--clock") == 0)
            clockAfter_s = std::atof(argv[first + 1]);
        else if (std::strcmp(argv[first], "--idle") == 0)
            idle_s = std::atof(argv[first + 1]);
        else
            break;
    }
    if (argc <= first || std::strncmp(argv[first], "--", 2) == 0) {
        std::fprintf(stderr, "usage: first-frame [--clock SECONDS] [--idle SECONDS] PROGRAM [ARGS...]\n");
        return 2;
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "first-frame: cannot open the display\n");
        return 1;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_window_t root = screen->root;
    const int16_t x = int16_t(screen->width_in_pixels / 2), y = int16_t(screen->height_in_pixels / 2);

    auto start = Clock::now();
    if (idle_s >= 0) {
        Reply<xcb_screensaver_query_info_reply_t> info(
            xcb_screensaver_query_info_reply(connection, xcb_screensaver_query_info(connection, root), nullptr), &free);
        if (!info) {
            std::fprintf(stderr, "first-frame: the display has no MIT-SCREEN-SAVER\n");
            return 1;
        }
        start += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(idle_s)
                                                             - std::chrono::milliseconds(info->ms_since_user_input));
    }
    const pid_t child = fork();
    if (child == 0) {
        // The program must not hold our output open, or a caller reading it waits for
        // the program to end.
        dup2(STDERR_FILENO, STDOUT_FILENO);
        execv(argv[first], argv + first);
        std::perror("first-frame: exec");
        _exit(127);
    }
    std::printf("pid %d\n", int(child));
    const double firstFrame_ms = waitFor(connection, root, x, y, 1, 1, start, [](const std::vector<uint8_t>& p) {
        return p.size() >= 3 && (p[0] | p[1] | p[2]) != 0;
    });
    if (firstFrame_ms < 0) {
        std::printf("no frame within 10 s\n");
        return 1;
    }
    std::printf("first frame after %.0f ms\n", firstFrame_ms);
    if (clockAfter_s < 0)
        return 0;

    std::this_thread::sleep_for(std::chrono::duration<double>(clockAfter_s));
    const xcb_window_t window = windowOf(connection, root, child);
    const xcb_keycode_t c = keycodeOf(connection, 'c');
    if (!window || !c) {
        std::printf("no window or no key C to press\n");
        return 1;
    }
    // A patch of the clock panel beside the city's name: the skyline's cover until C.
    const int16_t panelX = int16_t((screen->width_in_pixels - 800) / 2 + 400);
    const int16_t panelY = int16_t((screen->height_in_pixels - 600) / 2 + 532);
    const std::vector<uint8_t> cover = grab(connection, root, panelX, panelY, 16, 16);
    const auto key = Clock::now();
    pressKey(connection, root, window, c);
    const double clock_ms = waitFor(connection, root, panelX, panelY, 16, 16, key,
                                    [&](const std::vector<uint8_t>& p) { return p != cover; });
    if (clock_ms < 0) {
        std::printf("no world clock within 10 s of C\n");
        return 1;
    }
    std::printf("clock after %.0f ms\n", clock_ms);
    return 0;
}
