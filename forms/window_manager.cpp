#include "forms/window_manager.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

namespace quillon::forms {
namespace {

// How long the window manager has to answer a frame request. Those that
// offer it answer within a millisecond or two; one that does not answer at
// all costs each window this much once, when it loads.
constexpr auto FrameAnswerWait = std::chrono::milliseconds(100);

template <class T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

xcb_connection_t* X11Connection() {
  auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  const Reply<xcb_intern_atom_reply_t> reply(
      xcb_intern_atom_reply(connection,
                            xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
                            nullptr),
      &std::free);
  return reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The 32-bit values of a window's property, as far as there are `count`.
Reply<xcb_get_property_reply_t> Property(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                                         xcb_atom_t type, std::uint32_t count) {
  return {xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, property, type, 0, count),
                                 nullptr),
          &std::free};
}

xcb_window_t RootOf(xcb_connection_t* connection, xcb_window_t window) {
  const Reply<xcb_get_geometry_reply_t> geometry(
      xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr), &std::free);
  return geometry != nullptr ? geometry->root : xcb_window_t{XCB_WINDOW_NONE};
}

// Whether the running window manager lists `feature` in _NET_SUPPORTED.
bool Supported(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t feature) {
  const auto supported = Property(connection, root, Atom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 1024);
  if (supported == nullptr || supported->format != 32) return false;
  const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(supported.get()));
  const int count = xcb_get_property_value_length(supported.get()) / 4;
  for (int i = 0; i < count; ++i)
    if (atoms[i] == feature) return true;
  return false;
}

}  // namespace

void SetMotifHints(QWidget& window, MotifHints hints) {
  xcb_connection_t* connection = X11Connection();
  if (connection == nullptr || !window.isWindow()) return;
  constexpr std::uint32_t Functions = 1u << 0, Decorations = 1u << 1;
  // flags, functions, decorations, input mode, status
  const std::array<std::uint32_t, 5> values{Functions | Decorations, hints.functions, hints.decorations, 0, 0};
  const xcb_atom_t property = Atom(connection, "_MOTIF_WM_HINTS");
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()), property,
                      property, 32, static_cast<std::uint32_t>(values.size()), values.data());
  xcb_flush(connection);
}

std::optional<QMargins> FrameBeforeMapping(QWidget& window) {
  xcb_connection_t* connection = X11Connection();
  if (connection == nullptr) return std::nullopt;
  const auto id = static_cast<xcb_window_t>(window.winId());
  const xcb_window_t root = RootOf(connection, id);
  const xcb_atom_t request = Atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
  if (root == XCB_WINDOW_NONE || !Supported(connection, root, request)) return std::nullopt;

  const xcb_atom_t extents = Atom(connection, "_NET_FRAME_EXTENTS");
  xcb_delete_property(connection, id, extents);
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = id;
  message.type = request;
  xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                 reinterpret_cast<const char*>(&message));
  xcb_flush(connection);

  // Qt reads the window system's events on a thread of its own, so the
  // answer is looked for rather than waited for.
  const auto until = std::chrono::steady_clock::now() + FrameAnswerWait;
  do {
    const auto answer = Property(connection, id, extents, XCB_ATOM_CARDINAL, 4);
    if (answer != nullptr && answer->format == 32 && xcb_get_property_value_length(answer.get()) == 16) {
      // left, right, top, bottom
      const auto* sides = static_cast<const std::uint32_t*>(xcb_get_property_value(answer.get()));
      return QMargins(static_cast<int>(sides[0]), static_cast<int>(sides[2]), static_cast<int>(sides[1]),
                      static_cast<int>(sides[3]));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  } while (std::chrono::steady_clock::now() < until);
  return std::nullopt;
}

}  // namespace quillon::forms
