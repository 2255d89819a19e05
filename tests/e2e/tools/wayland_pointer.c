// wayland-pointer: a virtual pointer on a wlroots compositor, for the real-window tests.
//
//   wayland-pointer [--layout WxH] COMMAND...     (or the commands on stdin)
//
// Commands: "to X Y" puts the pointer at layout pixel X,Y (--layout gives the layout's
// size, 1024x768 unless told), "move DX DY" moves it by that many pixels, "click" presses
// and releases the left button. Each command has reached the compositor before the next
// one is read. Commands read from stdin are answered with a line "done" once they have,
// so a test can give them one by one and look at the show in between.
//
// A client learns of a new pointer only after the compositor has told it that its seat
// gained one, and events sent before that are lost: the device waits a moment after its
// creation and stays until the last command is done.
#define _POSIX_C_SOURCE 200809L
#include "virtual-pointer-v1-client-protocol.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>
#include <wayland-client.h>

// Long enough for a client busy drawing to bind the pointer its seat gained.
static const unsigned SettleSeconds = 1;
// The left button's Linux input code (BTN_LEFT).
static const uint32_t LeftButton = 0x110;

static struct zwlr_virtual_pointer_manager_v1* g_manager;
static struct wl_seat* g_seat;

static void global(void* data, struct wl_registry* registry, uint32_t name, const char* interface,
                   uint32_t version)
{
    (void)data;
    (void)version;
    if (strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0)
        g_manager = wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1);
    else if (strcmp(interface, wl_seat_interface.name) == 0 && !g_seat)
        g_seat = wl_registry_bind(registry, name, &wl_seat_interface, 1);
}

static void global_remove(void* data, struct wl_registry* registry, uint32_t name)
{
    (void)data;
    (void)registry;
    (void)name;
}

static const struct wl_registry_listener registry_listener = { global, global_remove };

static uint32_t now_ms(void)
{
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (uint32_t)(now.tv_sec * 1000 + now.tv_nsec / 1000000);
}

// The next word of the command line, or of stdin once the command line has none.
static int g_argc, g_next;
static char** g_argv;
static int next_word(char* word, size_t size)
{
    if (g_next < g_argc) {
        snprintf(word, size, "%s", g_argv[g_next++]);
        return 1;
    }
    if (g_argc > 0)
        return 0;
    char format[16];
    snprintf(format, sizeof format, "%%%zus", size - 1);
    return scanf(format, word) == 1;
}

static double number(const char* command)
{
    char word[64], *end;
    if (!next_word(word, sizeof word)) {
        fprintf(stderr, "wayland-pointer: \"%s\" lacks a number\n", command);
        exit(2);
    }
    const double value = strtod(word, &end);
    if (*end != '\0') {
        fprintf(stderr, "wayland-pointer: \"%s\" is not a number (after \"%s\")\n", word, command);
        exit(2);
    }
    return value;
}

int main(int argc, char** argv)
{
    unsigned layout_w = 1024, layout_h = 768;
    int first = 1;
    if (argc > 2 && strcmp(argv[1], "--layout") == 0) {
        if (sscanf(argv[2], "%ux%u", &layout_w, &layout_h) != 2 || !layout_w || !layout_h) {
            fprintf(stderr, "wayland-pointer: --layout \"%s\" is not WxH\n", argv[2]);
            return 2;
        }
        first = 3;
    }
    g_argv = argv + first;
    g_argc = argc - first;

    struct wl_display* display = wl_display_connect(NULL);
    if (!display) {
        fprintf(stderr, "wayland-pointer: cannot connect to the Wayland display \"%s\"\n",
                getenv("WAYLAND_DISPLAY") ? getenv("WAYLAND_DISPLAY") : "");
        return 1;
    }
    struct wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registry_listener, NULL);
    wl_display_roundtrip(display);
    if (!g_manager) {
        fprintf(stderr, "wayland-pointer: the compositor offers no %s\n",
                zwlr_virtual_pointer_manager_v1_interface.name);
        return 1;
    }
    struct zwlr_virtual_pointer_v1* pointer = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(g_manager, g_seat);
    wl_display_roundtrip(display);
    sleep(SettleSeconds);

    char command[64];
    while (next_word(command, sizeof command)) {
        if (strcmp(command, "to") == 0) {
            const double x = number(command), y = number(command);
            if (x < 0 || y < 0 || x >= layout_w || y >= layout_h) {
                fprintf(stderr, "wayland-pointer: %g,%g lies outside the layout %ux%u\n", x, y, layout_w, layout_h);
                return 2;
            }
            zwlr_virtual_pointer_v1_motion_absolute(pointer, now_ms(), (uint32_t)x, (uint32_t)y, layout_w, layout_h);
        } else if (strcmp(command, "move") == 0) {
            const double dx = number(command), dy = number(command);
            zwlr_virtual_pointer_v1_motion(pointer, now_ms(), wl_fixed_from_double(dx), wl_fixed_from_double(dy));
        } else if (strcmp(command, "click") == 0) {
            zwlr_virtual_pointer_v1_button(pointer, now_ms(), LeftButton, WL_POINTER_BUTTON_STATE_PRESSED);
            zwlr_virtual_pointer_v1_frame(pointer);
            zwlr_virtual_pointer_v1_button(pointer, now_ms(), LeftButton, WL_POINTER_BUTTON_STATE_RELEASED);
        } else {
            fprintf(stderr, "wayland-pointer: unknown command \"%s\" (to, move, click)\n", command);
            return 2;
        }
        zwlr_virtual_pointer_v1_frame(pointer);
        if (wl_display_roundtrip(display) < 0) {
            fprintf(stderr, "wayland-pointer: the compositor closed the connection\n");
            return 1;
        }
        if (g_argc == 0) {
            puts("done");
            fflush(stdout);
        }
    }
    zwlr_virtual_pointer_v1_destroy(pointer);
    wl_display_roundtrip(display);
    wl_display_disconnect(display);
    return 0;
}
