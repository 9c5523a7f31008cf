#include "desktop/x11/copy_line.h"

#include <poll.h>
#include <sys/socket.h>
#include <xcb/xcb.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>

namespace pendulix {
namespace {

static_assert(sizeof(xcb_copy_area_request_t) % 4 == 0 && sizeof(xcb_copy_area_request_t) == 28);

// How long the server may take to answer before the line is given up.
constexpr std::chrono::milliseconds kAnswerWithin(250);
// The copies of a second (one for each digit of the time) with room to spare: the copying
// thread then allocates nothing.
constexpr std::size_t kRequestsAtOnce = 16;

// What the server sends: errors and events of 32 bytes, replies and generic events longer.
constexpr unsigned char kReply = 1;
constexpr unsigned char kGenericEvent = 35;
constexpr std::size_t kUnit = 32;

template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

ReplyPtr<xcb_get_geometry_reply_t> Geometry(xcb_connection_t* connection, std::uint32_t window) {
  return {xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr),
          &std::free};
}

bool SameServer(xcb_connection_t* a, xcb_connection_t* b, std::uint32_t window) {
  const xcb_setup_t* setup_a = xcb_get_setup(a);
  const xcb_setup_t* setup_b = xcb_get_setup(b);
  if (setup_a->release_number != setup_b->release_number ||
      xcb_setup_roots_length(setup_a) != xcb_setup_roots_length(setup_b))
    return false;
  const auto geometry_a = Geometry(a, window);
  const auto geometry_b = Geometry(b, window);
  return geometry_a && geometry_b && geometry_a->root == geometry_b->root &&
         geometry_a->x == geometry_b->x && geometry_a->y == geometry_b->y &&
         geometry_a->width == geometry_b->width && geometry_a->height == geometry_b->height &&
         geometry_a->depth == geometry_b->depth;
}

}  // namespace

std::unique_ptr<CopyLine> CopyLine::Open(xcb_connection_t* like, std::uint32_t window) {
  if (!like || !window || xcb_connection_has_error(like)) return nullptr;
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection) || !SameServer(connection, like, window)) {
    xcb_disconnect(connection);
    return nullptr;
  }
  return std::unique_ptr<CopyLine>(new CopyLine(connection));
}

CopyLine::CopyLine(xcb_connection_t* connection)
    : connection_(connection), socket_(xcb_get_file_descriptor(connection)) {
  pending_.reserve(kRequestsAtOnce * sizeof(xcb_copy_area_request_t));
}

CopyLine::~CopyLine() { Break(); }

void CopyLine::Break() {
  // xcb wrote nothing since it was connected: it only closes the socket.
  if (connection_) xcb_disconnect(connection_);
  connection_ = nullptr;
  socket_ = -1;
  pending_.clear();
  unsettled_ = false;
}

void CopyLine::Copy(const ServerPictures::Ids& ids, int picture, const QRect& part, QPoint to) {
  const QRect from = ids.Part(picture, part);
  xcb_copy_area_request_t request{};
  request.major_opcode = XCB_COPY_AREA;
  request.length = sizeof request / 4;
  request.src_drawable = ids.pixmap;
  request.dst_drawable = ids.window;
  request.gc = ids.gc;
  request.src_x = static_cast<std::int16_t>(from.x());
  request.src_y = static_cast<std::int16_t>(from.y());
  request.dst_x = static_cast<std::int16_t>(to.x());
  request.dst_y = static_cast<std::int16_t>(to.y());
  request.width = static_cast<std::uint16_t>(from.width());
  request.height = static_cast<std::uint16_t>(from.height());
  const auto* bytes = reinterpret_cast<const unsigned char*>(&request);
  pending_.insert(pending_.end(), bytes, bytes + sizeof request);
}

bool CopyLine::Send() {
  if (Broken()) return false;
  if (pending_.empty()) return true;
  ssize_t sent = -1;
  do {
    sent = send(socket_, pending_.data(), pending_.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
  } while (sent < 0 && errno == EINTR);
  // A request written in part would leave the rest of the stream meaningless: the line goes,
  // and the server drops the part with it.
  if (sent != static_cast<ssize_t>(pending_.size())) {
    Break();
    return false;
  }
  pending_.clear();
  unsettled_ = true;
  return true;
}

bool CopyLine::Settle() {
  if (Broken()) return false;
  if (!unsettled_) return true;
  // The server carries out one connection's requests in order: once it answers a request sent
  // after them, it has carried out the copies.
  xcb_get_input_focus_request_t ask{};
  ask.major_opcode = XCB_GET_INPUT_FOCUS;
  ask.length = sizeof ask / 4;
  if (send(socket_, &ask, sizeof ask, MSG_NOSIGNAL) != static_cast<ssize_t>(sizeof ask)) {
    Break();
    return false;
  }
  const auto until = std::chrono::steady_clock::now() + kAnswerWithin;
  std::vector<unsigned char> got;
  for (;;) {
    // Errors of earlier copies (a window gone meanwhile) may come first; then the answer.
    std::size_t at = 0;
    while (got.size() - at >= kUnit) {
      const unsigned char kind = got[at];
      std::size_t size = kUnit;
      if (kind == kReply || kind == kGenericEvent) {
        std::uint32_t more = 0;
        std::memcpy(&more, &got[at + 4], sizeof more);
        size += std::size_t{more} * 4;
      }
      if (got.size() - at < size) break;
      if (kind == kReply) {
        unsettled_ = false;
        return true;
      }
      at += size;
    }
    got.erase(got.begin(), got.begin() + static_cast<std::ptrdiff_t>(at));
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        until - std::chrono::steady_clock::now());
    pollfd wait{socket_, POLLIN, 0};
    const int ready = left.count() > 0 ? poll(&wait, 1, static_cast<int>(left.count())) : 0;
    if (ready < 0 && errno == EINTR) continue;
    unsigned char chunk[1024];
    const ssize_t read = ready > 0 ? recv(socket_, chunk, sizeof chunk, MSG_DONTWAIT) : -1;
    if (read <= 0) {
      if (read < 0 && ready > 0 && (errno == EINTR || errno == EAGAIN)) continue;
      Break();
      return false;
    }
    got.insert(got.end(), chunk, chunk + read);
  }
}

}  // namespace pendulix
