// kwin-keys: keys typed on kwin_wayland through its fake input, for the real-window tests.
//
//   kwin-keys KEYCODE...
//
// Presses and releases each key, a Linux input key code (KEY_X is 45), a tenth of a second
// apart. KWin takes fake input without asking the user only when it runs with
// KWIN_WAYLAND_NO_PERMISSION_CHECKS=1.
//
// The fake keyboard appears when the client binds the protocol, and a focused client
// learns of it only after its seat says so: keys sent at once are lost, so the keys wait
// a moment first.
#define _POSIX_C_SOURCE 200809L
#include "fake-input-client-protocol.h"

#include <linux/input-event-codes.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>
#include <wayland-client.h>

// Long enough for a client busy drawing to bind the keyboard its seat gained.
static const unsigned SettleSeconds = 1;
static const struct timespec KeyGap = { 0, 100 * 1000 * 1000 };

static struct org_kde_kwin_fake_input* g_input;

static void global(void* data, struct wl_registry* registry, uint32_t name, const char* interface,
                   uint32_t version)
{
    (void)data;
    if (strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0 && version >= 4)
        g_input = wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, 4);
}

static void global_remove(void* data, struct wl_registry* registry, uint32_t name)
{
    (void)data;
    (void)registry;
    (void)name;
}

static const struct wl_registry_listener registry_listener = { global, global_remove };

int main(int argc, char** argv)
{
    if (argc < 2) {
        fprintf(stderr, "usage: kwin-keys KEYCODE...\n");
        return 2;
    }
    for (int i = 1; i < argc; ++i) {
        char* end;
        const long code = strtol(argv[i], &end, 10);
        if (*end != '\0' || code <= 0 || code > KEY_MAX) {
            fprintf(stderr, "kwin-keys: \"%s\" is not a Linux key code\n", argv[i]);
            return 2;
        }
    }
    struct wl_display* display = wl_display_connect(NULL);
    if (!display) {
        fprintf(stderr, "kwin-keys: cannot connect to the Wayland display \"%s\"\n",
                getenv("WAYLAND_DISPLAY") ? getenv("WAYLAND_DISPLAY") : "");
        return 1;
    }
    struct wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registry_listener, NULL);
    wl_display_roundtrip(display);
    if (!g_input) {
        fprintf(stderr, "kwin-keys: the compositor offers no %s of version 4\n", org_kde_kwin_fake_input_interface.name);
        return 1;
    }
    org_kde_kwin_fake_input_authenticate(g_input, "kwin-keys", "keys of the real-window tests");
    wl_display_roundtrip(display);
    sleep(SettleSeconds);

    for (int i = 1; i < argc; ++i) {
        const uint32_t code = (uint32_t)strtol(argv[i], NULL, 10);
        org_kde_kwin_fake_input_keyboard_key(g_input, code, WL_KEYBOARD_KEY_STATE_PRESSED);
        org_kde_kwin_fake_input_keyboard_key(g_input, code, WL_KEYBOARD_KEY_STATE_RELEASED);
        if (wl_display_roundtrip(display) < 0) {
            fprintf(stderr, "kwin-keys: the compositor closed the connection\n");
            return 1;
        }
        nanosleep(&KeyGap, NULL);
    }
    org_kde_kwin_fake_input_destroy(g_input);
    wl_display_disconnect(display);
    return 0;
}
