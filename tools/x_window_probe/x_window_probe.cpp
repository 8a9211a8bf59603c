// Prints what the X server knows of a mapped window found by its title:
//   x y width height shape-rectangles above window-id
// x and y count from the root window; "shape-rectangles" is 0 for an unshaped
// window; "above" is 1 when the window's _NET_WM_STATE holds
// _NET_WM_STATE_ABOVE. The window is looked for anywhere in the tree, so that
// a client that a window manager put into a frame is found too; the numbers are
// the client's own, not its frame's. Used by the smoke test and the screenshot
// script.
//
// With --watch TITLE SECONDS it reads that state every 10 ms for SECONDS and
// prints each distinct state once, in the order first seen, followed by how
// many readings saw it ("absent N" for readings that found no such window), so
// a script can tell a steady window from one that flickers.
//
// With --frame PROGRAM [ARGUMENTS...] it starts PROGRAM, prints two numbers on
// one line, the milliseconds until the X server maps its first top-level
// window and until the first drawing into that window, as the DAMAGE
// extension reports it (the first frame the user sees), and ends it (the
// start-up benchmark; without a window manager).
// With --pixels TITLE X Y W H it prints a hash of that area of the window's
// pixels, so a script can tell whether it changes.
#include <xcb/damage.h>
#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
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

struct Display {
    xcb_connection_t* c = nullptr;
    xcb_window_t root = XCB_WINDOW_NONE;
    xcb_atom_t netWmName = XCB_ATOM_NONE;
    xcb_atom_t netWmState = XCB_ATOM_NONE;
    xcb_atom_t netWmStateAbove = XCB_ATOM_NONE;

    bool open()
    {
        c = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(c)) {
            std::fprintf(stderr, "x_window_probe: cannot open the display\n");
            return false;
        }
        root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        netWmName = atom(c, "_NET_WM_NAME");
        netWmState = atom(c, "_NET_WM_STATE");
        netWmStateAbove = atom(c, "_NET_WM_STATE_ABOVE");
        return true;
    }
    ~Display()
    {
        if (c)
            xcb_disconnect(c);
    }
};

std::string propertyText(xcb_connection_t* c, xcb_get_property_cookie_t cookie)
{
    auto reply = own(xcb_get_property_reply(c, cookie, nullptr));
    if (!reply)
        return {};
    return std::string(static_cast<const char*>(xcb_get_property_value(reply.get())),
                       size_t(xcb_get_property_value_length(reply.get())));
}

// Breadth-first through viewable windows only: nothing under an unmapped
// window can be viewable. Requests of one level go out together, so a search
// costs a few round trips however many windows there are.
std::optional<xcb_window_t> findWindow(const Display& d, const std::string& wanted)
{
    std::vector<xcb_window_t> level{d.root};
    while (!level.empty()) {
        std::vector<xcb_query_tree_cookie_t> trees;
        for (xcb_window_t w : level)
            trees.push_back(xcb_query_tree(d.c, w));
        std::vector<xcb_window_t> children;
        for (auto cookie : trees) {
            auto tree = own(xcb_query_tree_reply(d.c, cookie, nullptr));
            if (!tree)
                continue;
            const xcb_window_t* list = xcb_query_tree_children(tree.get());
            children.insert(children.end(), list, list + xcb_query_tree_children_length(tree.get()));
        }
        std::vector<xcb_get_window_attributes_cookie_t> attributes;
        for (xcb_window_t w : children)
            attributes.push_back(xcb_get_window_attributes(d.c, w));
        std::vector<xcb_window_t> viewable;
        for (size_t i = 0; i < children.size(); ++i) {
            auto reply = own(xcb_get_window_attributes_reply(d.c, attributes[i], nullptr));
            if (reply && reply->map_state == XCB_MAP_STATE_VIEWABLE)
                viewable.push_back(children[i]);
        }
        std::vector<std::pair<xcb_get_property_cookie_t, xcb_get_property_cookie_t>> names;
        for (xcb_window_t w : viewable)
            names.emplace_back(xcb_get_property(d.c, 0, w, d.netWmName, XCB_GET_PROPERTY_TYPE_ANY, 0, 256),
                               xcb_get_property(d.c, 0, w, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 256));
        std::optional<xcb_window_t> found;
        for (size_t i = 0; i < viewable.size(); ++i) {
            // Every reply is read, so none is left queued for the next request.
            std::string name = propertyText(d.c, names[i].first);
            const std::string legacy = propertyText(d.c, names[i].second);
            if (name.empty())
                name = legacy;
            if (!found && name == wanted)
                found = viewable[i];
        }
        if (found)
            return found;
        level = std::move(viewable);
    }
    return std::nullopt;
}

struct State {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int shapeRectangles = 0;
    bool above = false;
    xcb_window_t id = XCB_WINDOW_NONE;

    std::string text() const
    {
        char line[128];
        std::snprintf(line, sizeof line, "%d %d %d %d %d %d %u", x, y, width, height, shapeRectangles, above ? 1 : 0,
                      id);
        return line;
    }
};

// Empty when the window went away while it was read.
std::optional<State> readState(const Display& d, xcb_window_t w)
{
    auto geometryCookie = xcb_get_geometry(d.c, w);
    auto originCookie = xcb_translate_coordinates(d.c, w, d.root, 0, 0);
    auto extentsCookie = xcb_shape_query_extents(d.c, w);
    auto rectanglesCookie = xcb_shape_get_rectangles(d.c, w, XCB_SHAPE_SK_BOUNDING);
    auto stateCookie = xcb_get_property(d.c, 0, w, d.netWmState, XCB_ATOM_ATOM, 0, 64);
    auto geometry = own(xcb_get_geometry_reply(d.c, geometryCookie, nullptr));
    auto origin = own(xcb_translate_coordinates_reply(d.c, originCookie, nullptr));
    auto extents = own(xcb_shape_query_extents_reply(d.c, extentsCookie, nullptr));
    auto rectangles = own(xcb_shape_get_rectangles_reply(d.c, rectanglesCookie, nullptr));
    auto netState = own(xcb_get_property_reply(d.c, stateCookie, nullptr));
    if (!geometry || !origin)
        return std::nullopt;
    State s;
    s.x = origin->dst_x;
    s.y = origin->dst_y;
    s.width = geometry->width;
    s.height = geometry->height;
    if (extents && extents->bounding_shaped && rectangles)
        s.shapeRectangles = xcb_shape_get_rectangles_rectangles_length(rectangles.get());
    if (netState) {
        auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(netState.get()));
        const int count = xcb_get_property_value_length(netState.get()) / int(sizeof(xcb_atom_t));
        for (int i = 0; i < count; ++i)
            s.above = s.above || atoms[i] == d.netWmStateAbove;
    }
    s.id = w;
    return s;
}

std::optional<State> probe(const Display& d, const std::string& title)
{
    const std::optional<xcb_window_t> w = findWindow(d, title);
    return w ? readState(d, *w) : std::nullopt;
}

int watch(const Display& d, const std::string& title, double seconds)
{
    using Clock = std::chrono::steady_clock;
    std::vector<std::pair<std::string, int>> seen;
    const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    auto next = Clock::now();
    while (Clock::now() < end) {
        const std::optional<State> s = probe(d, title);
        const std::string text = s ? s->text() : "absent";
        auto it = seen.begin();
        while (it != seen.end() && it->first != text)
            ++it;
        if (it == seen.end())
            seen.emplace_back(text, 1);
        else
            ++it->second;
        next += std::chrono::milliseconds(10);
        std::this_thread::sleep_until(next);
    }
    for (const auto& [text, count] : seen)
        std::printf("%s %d\n", text.c_str(), count);
    return 0;
}

double millisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Watches each new top-level window for drawing from its creation on, so that
// no frame can come before the watch; an input-only window refuses it, which
// is only an error event.
void watchDrawing(const Display& d, xcb_window_t window)
{
    xcb_damage_create(d.c, xcb_generate_id(d.c), window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
    xcb_flush(d.c);
}

// The next event, or none once the deadline passed: a program that never
// maps or never draws ends the timing instead of holding the benchmark.
xcb_generic_event_t* nextEvent(const Display& d, std::chrono::steady_clock::time_point deadline)
{
    for (;;) {
        if (xcb_generic_event_t* event = xcb_poll_for_event(d.c))
            return event;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || xcb_connection_has_error(d.c))
            return nullptr;
        pollfd connection{xcb_get_file_descriptor(d.c), POLLIN, 0};
        poll(&connection, 1, int(left.count()));
    }
}

int timeStart(const Display& d, char** command)
{
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(d.c, &xcb_damage_id);
    if (!damage || !damage->present) {
        std::fprintf(stderr, "x_window_probe: the X server has no DAMAGE extension\n");
        return 2;
    }
    own(xcb_damage_query_version_reply(d.c, xcb_damage_query_version(d.c, 1, 1), nullptr));
    const auto damageNotify = uint8_t(damage->first_event + XCB_DAMAGE_NOTIFY);
    const uint32_t mask[] = {XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY};
    xcb_change_window_attributes(d.c, d.root, XCB_CW_EVENT_MASK, mask);
    xcb_flush(d.c);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execv(command[0], command);
        _exit(127);
    }
    int result = 1;
    xcb_window_t mapped = XCB_WINDOW_NONE;
    double mappedMs = 0;
    const auto deadline = start + std::chrono::seconds(30);
    while (xcb_generic_event_t* event = nextEvent(d, deadline)) {
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY)
            watchDrawing(d, reinterpret_cast<xcb_create_notify_event_t*>(event)->window);
        bool done = false;
        if (type == XCB_MAP_NOTIFY && mapped == XCB_WINDOW_NONE) {
            mappedMs = millisecondsSince(start);
            mapped = reinterpret_cast<xcb_map_notify_event_t*>(event)->window;
        } else if (type == damageNotify && mapped != XCB_WINDOW_NONE
                   && reinterpret_cast<xcb_damage_notify_event_t*>(event)->drawable == mapped) {
            std::printf("%.1f %.1f\n", mappedMs, millisecondsSince(start));
            done = true;
        }
        std::free(event);
        if (done) {
            result = 0;
            break;
        }
    }
    if (result != 0)
        std::fprintf(stderr, "x_window_probe: %s %s within 30 s\n", command[0],
                     mapped == XCB_WINDOW_NONE ? "mapped no window" : "drew nothing into its window");
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return result;
}

int printPixelHash(const Display& d, xcb_window_t w, char** area)
{
    const auto x = int16_t(std::atoi(area[0]));
    const auto y = int16_t(std::atoi(area[1]));
    const auto width = uint16_t(std::atoi(area[2]));
    const auto height = uint16_t(std::atoi(area[3]));
    auto image = own(xcb_get_image_reply(
        d.c, xcb_get_image(d.c, XCB_IMAGE_FORMAT_Z_PIXMAP, w, x, y, width, height, ~0u), nullptr));
    if (!image)
        return 1;
    const uint8_t* bytes = xcb_get_image_data(image.get());
    uint64_t hash = 1469598103934665603ull;   // FNV-1a
    for (int i = 0; i < xcb_get_image_data_length(image.get()); ++i)
        hash = (hash ^ bytes[i]) * 1099511628211ull;
    std::printf("%016llx\n", static_cast<unsigned long long>(hash));
    return 0;
}

int noWindow(const char* title)
{
    std::fprintf(stderr, "x_window_probe: no mapped window titled \"%s\"\n", title);
    return 1;
}

}

int main(int argc, char** argv)
{
    const bool framing = argc >= 3 && std::strcmp(argv[1], "--frame") == 0;
    const bool watching = argc == 4 && std::strcmp(argv[1], "--watch") == 0;
    const bool pixels = argc == 7 && std::strcmp(argv[1], "--pixels") == 0;
    if (!framing && !watching && !pixels && (argc != 2 || argv[1][0] == '-')) {
        std::fprintf(stderr, "usage: x_window_probe TITLE | --watch TITLE SECONDS | --pixels TITLE X Y W H"
                             " | --frame PROGRAM [ARGUMENTS...]\n");
        return 2;
    }
    Display d;
    if (!d.open())
        return 2;
    if (framing)
        return timeStart(d, argv + 2);
    if (watching)
        return watch(d, argv[2], std::atof(argv[3]));
    if (pixels) {
        const std::optional<xcb_window_t> w = findWindow(d, argv[2]);
        return w ? printPixelHash(d, *w, argv + 3) : noWindow(argv[2]);
    }
    const std::optional<State> s = probe(d, argv[1]);
    if (!s)
        return noWindow(argv[1]);
    std::printf("%s\n", s->text().c_str());
    return 0;
}
