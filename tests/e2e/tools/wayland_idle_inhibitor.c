// wayland-idle-inhibitor: a window that keeps a Wayland session from going idle, as a
// video player's does while it plays, for the real-window tests.
//
//   wayland-idle-inhibitor
//
// Maps a small window, puts an idle inhibitor on its surface, prints "inhibiting" once the
// compositor has both, and stays until it is killed or the compositor goes.
#define _GNU_SOURCE
#include "idle-inhibit-unstable-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

enum { Width = 64, Height = 64, Stride = Width * 4 };

static struct wl_compositor* g_compositor;
static struct wl_shm* g_shm;
static struct xdg_wm_base* g_shell;
static struct zwp_idle_inhibit_manager_v1* g_inhibitors;
static int g_configured;

static void global(void* data, struct wl_registry* registry, uint32_t name, const char* interface,
                   uint32_t version)
{
    (void)data;
    (void)version;
    if (strcmp(interface, wl_compositor_interface.name) == 0)
        g_compositor = wl_registry_bind(registry, name, &wl_compositor_interface, 1);
    else if (strcmp(interface, wl_shm_interface.name) == 0)
        g_shm = wl_registry_bind(registry, name, &wl_shm_interface, 1);
    else if (strcmp(interface, xdg_wm_base_interface.name) == 0)
        g_shell = wl_registry_bind(registry, name, &xdg_wm_base_interface, 1);
    else if (strcmp(interface, zwp_idle_inhibit_manager_v1_interface.name) == 0)
        g_inhibitors = wl_registry_bind(registry, name, &zwp_idle_inhibit_manager_v1_interface, 1);
}

static void global_remove(void* data, struct wl_registry* registry, uint32_t name)
{
    (void)data;
    (void)registry;
    (void)name;
}

static const struct wl_registry_listener registry_listener = { global, global_remove };

// A compositor that gets no pong takes the window for hung.
static void ping(void* data, struct xdg_wm_base* shell, uint32_t serial)
{
    (void)data;
    xdg_wm_base_pong(shell, serial);
}

static const struct xdg_wm_base_listener shell_listener = { ping };

static void configure(void* data, struct xdg_surface* surface, uint32_t serial)
{
    (void)data;
    xdg_surface_ack_configure(surface, serial);
    g_configured = 1;
}

static const struct xdg_surface_listener surface_listener = { configure };

// A grey picture of Width x Height for the window's surface.
static struct wl_buffer* grey_buffer(void)
{
    const int fd = memfd_create("wayland-idle-inhibitor", MFD_CLOEXEC);
    if (fd < 0 || ftruncate(fd, Stride * Height) < 0)
        return NULL;
    void* pixels = mmap(NULL, Stride * Height, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (pixels == MAP_FAILED)
        return NULL;
    memset(pixels, 0x80, Stride * Height);
    munmap(pixels, Stride * Height);
    struct wl_shm_pool* pool = wl_shm_create_pool(g_shm, fd, Stride * Height);
    struct wl_buffer* buffer = wl_shm_pool_create_buffer(pool, 0, Width, Height, Stride, WL_SHM_FORMAT_XRGB8888);
    wl_shm_pool_destroy(pool);
    close(fd);
    return buffer;
}

int main(void)
{
    struct wl_display* display = wl_display_connect(NULL);
    if (!display) {
        fprintf(stderr, "wayland-idle-inhibitor: cannot connect to the Wayland display \"%s\"\n",
                getenv("WAYLAND_DISPLAY") ? getenv("WAYLAND_DISPLAY") : "");
        return 1;
    }
    struct wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registry_listener, NULL);
    wl_display_roundtrip(display);
    if (!g_compositor || !g_shm || !g_shell || !g_inhibitors) {
        fprintf(stderr, "wayland-idle-inhibitor: the compositor lacks one of %s, %s, %s, %s\n",
                wl_compositor_interface.name, wl_shm_interface.name, xdg_wm_base_interface.name,
                zwp_idle_inhibit_manager_v1_interface.name);
        return 1;
    }
    xdg_wm_base_add_listener(g_shell, &shell_listener, NULL);

    // A window first takes its configuration, then its picture: only a mapped window's
    // inhibitor counts.
    struct wl_surface* surface = wl_compositor_create_surface(g_compositor);
    struct xdg_surface* window = xdg_wm_base_get_xdg_surface(g_shell, surface);
    xdg_surface_add_listener(window, &surface_listener, NULL);
    struct xdg_toplevel* toplevel = xdg_surface_get_toplevel(window);
    xdg_toplevel_set_title(toplevel, "idle inhibitor");
    wl_surface_commit(surface);
    while (!g_configured)
        if (wl_display_dispatch(display) < 0) {
            fprintf(stderr, "wayland-idle-inhibitor: the compositor closed the connection\n");
            return 1;
        }
    struct wl_buffer* buffer = grey_buffer();
    if (!buffer) {
        perror("wayland-idle-inhibitor: shared memory for the window");
        return 1;
    }
    wl_surface_attach(surface, buffer, 0, 0);
    wl_surface_damage(surface, 0, 0, Width, Height);
    zwp_idle_inhibit_manager_v1_create_inhibitor(g_inhibitors, surface);
    wl_surface_commit(surface);
    wl_display_roundtrip(display);
    puts("inhibiting");
    fflush(stdout);

    // Later configurations (the window tiled, resized) are acknowledged; the picture stays.
    while (wl_display_dispatch(display) >= 0)
        wl_surface_commit(surface);
    return 0;
}
