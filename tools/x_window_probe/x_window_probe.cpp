// Prints what the X server knows of a top-level window found by its title:
//   x y width height shape-rectangles above window-id
// "shape-rectangles" is 0 for an unshaped window; "above" is 1 when the window
// asks to stay on top. Used by the smoke test and the screenshot script.
//
// With --time PROGRAM it starts PROGRAM, prints the milliseconds until the X
// server maps its first top-level window, and ends it (the start-up benchmark).
// With --pixels TITLE X Y W H it prints a hash of that area of the window's
// pixels, so a script can tell whether it changes.
#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T>
Reply<T> own(T* reply)
{
    return Reply<T>(reply, &std::free);
}

xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    auto reply = own(xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

std::string title(xcb_connection_t* c, xcb_window_t w)
{
    auto reply = own(xcb_get_property_reply(
        c, xcb_get_property(c, 0, w, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 256), nullptr));
    if (!reply)
        return {};
    return std::string(static_cast<const char*>(xcb_get_property_value(reply.get())),
                       size_t(xcb_get_property_value_length(reply.get())));
}

bool mapped(xcb_connection_t* c, xcb_window_t w)
{
    auto reply = own(xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), nullptr));
    return reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
}

bool above(xcb_connection_t* c, xcb_window_t w)
{
    const xcb_atom_t state = atom(c, "_NET_WM_STATE");
    const xcb_atom_t aboveAtom = atom(c, "_NET_WM_STATE_ABOVE");
    auto reply = own(xcb_get_property_reply(c, xcb_get_property(c, 0, w, state, XCB_ATOM_ATOM, 0, 64), nullptr));
    if (!reply)
        return false;
    auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / int(sizeof(xcb_atom_t));
    for (int i = 0; i < count; ++i)
        if (atoms[i] == aboveAtom)
            return true;
    return false;
}

int shapeRectangles(xcb_connection_t* c, xcb_window_t w)
{
    auto extents = own(xcb_shape_query_extents_reply(c, xcb_shape_query_extents(c, w), nullptr));
    if (!extents || !extents->bounding_shaped)
        return 0;
    auto reply = own(xcb_shape_get_rectangles_reply(c, xcb_shape_get_rectangles(c, w, XCB_SHAPE_SK_BOUNDING), nullptr));
    return reply ? xcb_shape_get_rectangles_rectangles_length(reply.get()) : 0;
}

}

int timeStart(xcb_connection_t* c, xcb_window_t root, char* program)
{
    const uint32_t mask[] = {XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY};
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, mask);
    xcb_flush(c);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execl(program, program, static_cast<char*>(nullptr));
        _exit(127);
    }
    int result = 1;
    while (xcb_generic_event_t* event = xcb_wait_for_event(c)) {
        const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
        std::free(event);
        if (mapped) {
            const auto elapsed = std::chrono::steady_clock::now() - start;
            std::printf("%.1f\n", std::chrono::duration<double, std::milli>(elapsed).count());
            result = 0;
            break;
        }
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return result;
}

std::optional<xcb_window_t> findWindow(xcb_connection_t* c, xcb_window_t root, const char* wanted)
{
    auto tree = own(xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr));
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i)
        if (title(c, children[i]) == wanted && mapped(c, children[i]))
            return children[i];
    return std::nullopt;
}

int printPixelHash(xcb_connection_t* c, xcb_window_t w, char** area)
{
    const auto x = int16_t(std::atoi(area[0]));
    const auto y = int16_t(std::atoi(area[1]));
    const auto width = uint16_t(std::atoi(area[2]));
    const auto height = uint16_t(std::atoi(area[3]));
    auto image = own(xcb_get_image_reply(
        c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, w, x, y, width, height, ~0u), nullptr));
    if (!image)
        return 1;
    const uint8_t* bytes = xcb_get_image_data(image.get());
    uint64_t hash = 1469598103934665603ull;   // FNV-1a
    for (int i = 0; i < xcb_get_image_data_length(image.get()); ++i)
        hash = (hash ^ bytes[i]) * 1099511628211ull;
    std::printf("%016llx\n", static_cast<unsigned long long>(hash));
    return 0;
}

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--time") == 0) {
        xcb_connection_t* c = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(c))
            return 2;
        const int result = timeStart(c, xcb_setup_roots_iterator(xcb_get_setup(c)).data->root, argv[2]);
        xcb_disconnect(c);
        return result;
    }
    if (argc == 7 && std::strcmp(argv[1], "--pixels") == 0) {
        xcb_connection_t* c = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(c))
            return 2;
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        const std::optional<xcb_window_t> w = findWindow(c, root, argv[2]);
        const int result = w ? printPixelHash(c, *w, argv + 3) : 1;
        xcb_disconnect(c);
        return result;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: x_window_probe TITLE | --time PROGRAM | --pixels TITLE X Y W H\n");
        return 2;
    }
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "x_window_probe: cannot open the display\n");
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    if (const std::optional<xcb_window_t> found = findWindow(c, root, argv[1])) {
        const xcb_window_t w = *found;
        auto geometry = own(xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr));
        auto origin = own(xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, w, root, 0, 0), nullptr));
        std::printf("%d %d %d %d %d %d %u\n", origin->dst_x, origin->dst_y, geometry->width, geometry->height,
                    shapeRectangles(c, w), above(c, w) ? 1 : 0, w);
        xcb_disconnect(c);
        return 0;
    }
    std::fprintf(stderr, "x_window_probe: no mapped window titled \"%s\"\n", argv[1]);
    xcb_disconnect(c);
    return 1;
}
