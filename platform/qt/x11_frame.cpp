#include "platform/qt/x11_frame.h"

#include <QGuiApplication>
#include <QWindow>
#include <xcb/xcb.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>

namespace {

struct FreeReply {
  void operator()(void* reply) const { std::free(reply); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

xcb_connection_t* Connection() {
  if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->connection() : nullptr;
}

// The atoms asked for, each interned once on the program's connection.
enum AtomName { kFrameExtents, kSupportingCheck, kAtomCount };

xcb_atom_t Atom(xcb_connection_t* c, AtomName name) {
  static xcb_connection_t* of = nullptr;
  static xcb_atom_t atoms[kAtomCount] = {};
  static const char* const names[kAtomCount] = {"_NET_FRAME_EXTENTS", "_NET_SUPPORTING_WM_CHECK"};
  if (of != c) {
    of = c;
    std::fill(std::begin(atoms), std::end(atoms), XCB_ATOM_NONE);
  }
  if (atoms[name] == XCB_ATOM_NONE) {
    const char* text = names[name];
    Reply<xcb_intern_atom_reply_t> r(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(text)), text), nullptr));
    if (r) atoms[name] = r->atom;
  }
  return atoms[name];
}

// The first `count` 32-bit values of property `atom` of `window` (of type
// `type`); false when the window has no such property or a shorter one.
bool ReadValues(xcb_connection_t* c, xcb_window_t window, xcb_atom_t atom, xcb_atom_t type, uint32_t count,
                uint32_t* out) {
  if (atom == XCB_ATOM_NONE) return false;
  Reply<xcb_get_property_reply_t> r(
      xcb_get_property_reply(c, xcb_get_property(c, 0, window, atom, type, 0, count), nullptr));
  if (!r || r->format != 32 || r->type != type || xcb_get_property_value_length(r.get()) < int(count * 4))
    return false;
  std::memcpy(out, xcb_get_property_value(r.get()), count * 4);
  return true;
}

xcb_window_t FirstRoot(xcb_connection_t* c) {
  const xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
  return it.rem ? it.data->root : xcb_window_t(XCB_WINDOW_NONE);
}

bool ManagerRuns(xcb_connection_t* c, xcb_window_t root) {
  uint32_t check = 0;
  return ReadValues(c, root, Atom(c, kSupportingCheck), XCB_ATOM_WINDOW, 1, &check) && check != 0;
}

// Logical (the program's) from the server's pixels, and back.
int Logical(int pixels, qreal ratio) { return int(std::lround(pixels / ratio)); }
int Native(int logical, qreal ratio) { return int(std::lround(logical * ratio)); }

}  // namespace

bool OnX11() { return Connection() != nullptr; }

bool X11WindowManagerRuns() {
  xcb_connection_t* c = Connection();
  return c && ManagerRuns(c, FirstRoot(c));
}

bool X11WindowFrame(const QWindow* window, QRect* client, QMargins* frame) {
  xcb_connection_t* c = Connection();
  if (!c || !window || !window->handle()) return false;
  const auto id = static_cast<xcb_window_t>(window->winId());
  Reply<xcb_get_window_attributes_reply_t> a(
      xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, id), nullptr));
  if (!a || a->map_state != XCB_MAP_STATE_VIEWABLE) return false;
  Reply<xcb_get_geometry_reply_t> g(xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr));
  if (!g) return false;
  Reply<xcb_translate_coordinates_reply_t> t(
      xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, id, g->root, 0, 0), nullptr));
  if (!t) return false;
  // Left, right, top, bottom, as the window manager tells them once it has
  // framed the window.
  uint32_t extents[4] = {0, 0, 0, 0};
  if (!ReadValues(c, id, Atom(c, kFrameExtents), XCB_ATOM_CARDINAL, 4, extents) && ManagerRuns(c, g->root))
    return false;
  const qreal ratio = window->devicePixelRatio();
  *client = QRect(Logical(t->dst_x, ratio), Logical(t->dst_y, ratio), Logical(g->width, ratio),
                  Logical(g->height, ratio));
  *frame = QMargins(Logical(int(extents[0]), ratio), Logical(int(extents[2]), ratio),
                    Logical(int(extents[1]), ratio), Logical(int(extents[3]), ratio));
  return true;
}

QPoint X11PlaceToAsk(const QWindow* window, QPoint frameTopLeft, const QMargins& frame) {
  xcb_connection_t* c = Connection();
  if (!c || !window || !window->handle()) return frameTopLeft;
  const auto id = static_cast<xcb_window_t>(window->winId());
  // The window manager takes a top-level window's request by the window's
  // gravity: the place asked is where the gravity's reference point of the
  // frame goes (the frame's top left corner for north-west, the default;
  // the client area's own corner for static).
  constexpr uint32_t kHasGravity = 1u << 9;
  enum { kNorthWest = 1, kStatic = 10 };
  uint32_t hints[18] = {};
  uint32_t gravity = kNorthWest;
  if (ReadValues(c, id, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 18, hints) && (hints[0] & kHasGravity) &&
      hints[17] >= kNorthWest && hints[17] <= kStatic)
    gravity = hints[17];
  if (gravity == kStatic) return frameTopLeft + QPoint(frame.left(), frame.top());
  // West, centre or east; north, centre or south.
  const QSize client = window->size(), outer = client.grownBy(frame);
  const int column = int(gravity - 1) % 3, row = int(gravity - 1) / 3;
  return frameTopLeft + QPoint(column * (outer.width() - client.width()) / 2,
                               row * (outer.height() - client.height()) / 2);
}

bool X11MoveFrameTo(QWindow* window, QPoint frameTopLeft) {
  xcb_connection_t* c = Connection();
  QRect client;
  QMargins frame;
  if (!c || !X11WindowFrame(window, &client, &frame)) return false;
  const QPoint at = X11PlaceToAsk(window, frameTopLeft, frame);
  const qreal ratio = window->devicePixelRatio();
  const uint32_t values[] = {static_cast<uint32_t>(Native(at.x(), ratio)), static_cast<uint32_t>(Native(at.y(), ratio))};
  xcb_configure_window(c, static_cast<xcb_window_t>(window->winId()), XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y,
                       values);
  xcb_flush(c);
  return true;
}
