// Starts a program and prints how long it takes until the centre of the screen is no
// longer black: the time from start to the show's first frame. The program keeps
// running; its process id is printed too, so a script can go on measuring it.
//
// usage: first-frame PROGRAM [ARGS...]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <thread>
#include <unistd.h>
#include <xcb/xcb.h>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: first-frame PROGRAM [ARGS...]\n");
        return 2;
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "first-frame: cannot open the display\n");
        return 1;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const int16_t x = int16_t(screen->width_in_pixels / 2), y = int16_t(screen->height_in_pixels / 2);

    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        // The program must not hold our output open, or a caller reading it waits for
        // the program to end.
        dup2(STDERR_FILENO, STDOUT_FILENO);
        execv(argv[1], argv + 1);
        std::perror("first-frame: exec");
        _exit(127);
    }
    const auto deadline = start + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        const auto cookie = xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root, x, y, 1, 1, ~0u);
        std::unique_ptr<xcb_get_image_reply_t, decltype(&free)> image(
            xcb_get_image_reply(connection, cookie, nullptr), &free);
        if (image && xcb_get_image_data_length(image.get()) >= 3) {
            const uint8_t* pixel = xcb_get_image_data(image.get());
            if ((pixel[0] | pixel[1] | pixel[2]) != 0) {
                const auto elapsed = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start);
                std::printf("pid %d\nfirst frame after %.0f ms\n", int(child), elapsed.count());
                return 0;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::printf("pid %d\nno frame within 10 s\n", int(child));
    return 1;
}
