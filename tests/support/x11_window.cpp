// A window for the real-window tests that the X tools at hand do not make:
//
//   x11-window WxH [--input-only]
//
// makes a window of that size on the screen DISPLAY names (input-only if asked), maps it,
// prints its id as 0x... and waits until it is killed or its X server ends. SIGUSR1
// destroys the window at once while the connection stays, as a screen-saver daemon ends
// the window of a hack it stops: no later client gets the gone window's id.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>
#include <xcb/xcb.h>

int main(int argc, char** argv)
{
    unsigned width = 0, height = 0;
    if (argc < 2 || std::sscanf(argv[1], "%ux%u", &width, &height) != 2 || width == 0 || height == 0) {
        std::fprintf(stderr, "usage: x11-window WxH [--input-only]\n");
        return 2;
    }
    const bool inputOnly = argc > 2 && std::strcmp(argv[2], "--input-only") == 0;
    // Taken from a descriptor the wait below watches beside the connection.
    sigset_t destroy;
    sigemptyset(&destroy);
    sigaddset(&destroy, SIGUSR1);
    sigprocmask(SIG_BLOCK, &destroy, nullptr);
    const int destroySignal = signalfd(-1, &destroy, SFD_CLOEXEC);
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection) != 0) {
        std::fprintf(stderr, "x11-window: cannot open the display\n");
        return 1;
    }
    auto screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (; screenNumber > 0; --screenNumber)
        xcb_screen_next(&screens);
    const xcb_window_t window = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screens.data->root, 0, 0, uint16_t(width),
                      uint16_t(height), 0, inputOnly ? XCB_WINDOW_CLASS_INPUT_ONLY : XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_map_window(connection, window);
    // The window is there once the server answers a request sent after it.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    std::printf("0x%x\n", window);
    std::fflush(stdout);
    pollfd watched[] = { { xcb_get_file_descriptor(connection), POLLIN, 0 }, { destroySignal, POLLIN, 0 } };
    for (;;) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection))
            std::free(event);
        if (xcb_connection_has_error(connection) != 0)
            return 0;
        if (poll(watched, 2, -1) < 0)
            continue;
        signalfd_siginfo signal;
        if ((watched[1].revents & POLLIN) != 0 && read(destroySignal, &signal, sizeof signal) == sizeof signal) {
            xcb_destroy_window(connection, window);
            xcb_flush(connection);
        }
    }
}
