/*
 * Uploads a set of equally sized pictures into one pixmap on the X server and draws from it with
 * server-side copies. Make first checks that the window takes raw 32-bit pixels, then queues the
 * creation and upload requests and collects their errors at the end, so a caller gets either a
 * complete object or null. Copy only queues a request on the same connection and Flush pushes it
 * out. The connection is borrowed and must outlive the object, whose destructor still uses it.
 */
#include "desktop/x11/server_pictures.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>

namespace pendulix {
namespace {

// The only depth whose pixels are sent as they are: 24 bits in 32-bit units.
constexpr std::uint8_t kDepth = 24;

// xcb allocates replies with malloc and leaves freeing them to the caller; a null reply is never
// passed to the deleter.
template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

// Whether a pixel of the depth's pixmaps and the window's visual is a 32-bit unit 0x..RRGGBB in
// this process's byte order, so that the rows of a QImage of 32-bit units are what the server
// takes.
bool TakesRgb32(xcb_connection_t* connection, xcb_window_t window) {
  // Both requests go out before either reply is awaited, which saves a round trip.
  const xcb_get_geometry_cookie_t geometry_cookie = xcb_get_geometry(connection, window);
  const xcb_get_window_attributes_cookie_t attributes_cookie =
      xcb_get_window_attributes(connection, window);
  const ReplyPtr<xcb_get_geometry_reply_t> geometry(
      xcb_get_geometry_reply(connection, geometry_cookie, nullptr), &std::free);
  const ReplyPtr<xcb_get_window_attributes_reply_t> attributes(
      xcb_get_window_attributes_reply(connection, attributes_cookie, nullptr), &std::free);
  if (!geometry || !attributes || geometry->depth != kDepth) return false;

  const xcb_setup_t* setup = xcb_get_setup(connection);
  const bool little_endian = std::endian::native == std::endian::little;
  // The pixels are copied without swapping bytes, so the server's image order has to match this
  // machine's.
  if ((setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST) != little_endian) return false;
  bool units = false;
  for (xcb_format_iterator_t f = xcb_setup_pixmap_formats_iterator(setup); f.rem;
       xcb_format_next(&f)) {
    // A server may pack depth 24 into 24 bits a pixel, and rows of width * 4 bytes would then be
    // misread.
    if (f.data->depth == kDepth) units = f.data->bits_per_pixel == 32;
  }
  if (!units) return false;
  for (xcb_screen_iterator_t s = xcb_setup_roots_iterator(setup); s.rem; xcb_screen_next(&s)) {
    for (xcb_depth_iterator_t d = xcb_screen_allowed_depths_iterator(s.data); d.rem;
         xcb_depth_next(&d)) {
      const xcb_visualtype_t* visuals = xcb_depth_visuals(d.data);
      for (int v = 0; v < xcb_depth_visuals_length(d.data); ++v) {
        if (visuals[v].visual_id != attributes->visual) continue;
        return visuals[v]._class == XCB_VISUAL_CLASS_TRUE_COLOR &&
               visuals[v].red_mask == 0xff0000 && visuals[v].green_mask == 0xff00 &&
               visuals[v].blue_mask == 0xff;
      }
    }
  }
  return false;
}

}  // namespace

std::unique_ptr<ServerPictures> ServerPictures::Make(
    xcb_connection_t* connection, std::uint32_t window, QSize size,
    const std::vector<const unsigned char*>& pictures, int stride) {
  // Copy passes pixmap coordinates as signed 16-bit numbers, so the whole stack must stay within
  // 32767 rows: 11 pictures of 3000 rows make 33000 and are refused.
  if (!connection || !window || size.isEmpty() || pictures.empty() ||
      size.height() * static_cast<qsizetype>(pictures.size()) > 0x7fff || size.width() > 0x7fff ||
      stride < size.width() * 4)
    return nullptr;
  if (xcb_connection_has_error(connection) || !TakesRgb32(connection, window)) return nullptr;
  // From here on an early return runs the destructor, which frees whichever ids are set.
  std::unique_ptr<ServerPictures> made(new ServerPictures(connection, window, size.height()));

  made->pixmap_ = xcb_generate_id(connection);
  // The order matters: the error loop below takes cookie 0 for the pixmap and cookie 1 for the
  // graphics context.
  std::vector<xcb_void_cookie_t> cookies;
  cookies.push_back(xcb_create_pixmap_checked(
      connection, kDepth, made->pixmap_, window, static_cast<std::uint16_t>(size.width()),
      static_cast<std::uint16_t>(size.height() * static_cast<int>(pictures.size()))));
  made->gc_ = xcb_generate_id(connection);
  // Without exposures off every copy would send back a NoExpose event, and wake the program.
  const std::uint32_t no_exposures = 0;
  cookies.push_back(xcb_create_gc_checked(connection, made->gc_, made->pixmap_,
                                          XCB_GC_GRAPHICS_EXPOSURES, &no_exposures));

  // As many rows a request as the server takes.
  const std::size_t row_bytes = static_cast<std::size_t>(size.width()) * 4;
  // The limit is counted in 4-byte units and includes the request header. With 65535 units, 262116
  // bytes remain for pixels; at width 100 that is 655 rows, so a picture 1000 rows high goes in
  // bands of 655 and 345.
  const std::size_t most_bytes =
      static_cast<std::size_t>(xcb_get_maximum_request_length(connection)) * 4 -
      sizeof(xcb_put_image_request_t);
  if (row_bytes > most_bytes) return nullptr;  // frees what was made
  const int rows_at_once =
      static_cast<int>(std::min<std::size_t>(most_bytes / row_bytes, size.height()));
  std::vector<unsigned char> rows(row_bytes * static_cast<std::size_t>(rows_at_once));
  for (std::size_t p = 0; p < pictures.size(); ++p) {
    for (int y = 0; y < size.height(); y += rows_at_once) {
      const int count = std::min(rows_at_once, size.height() - y);
      for (int r = 0; r < count; ++r) {
        // Rows are packed one by one because the source may have padding after each row (stride),
        // which the request must not contain.
        std::memcpy(rows.data() + r * row_bytes,
                    pictures[p] + static_cast<std::size_t>(y + r) * stride, row_bytes);
      }
      cookies.push_back(xcb_put_image_checked(
          connection, XCB_IMAGE_FORMAT_Z_PIXMAP, made->pixmap_, made->gc_,
          static_cast<std::uint16_t>(size.width()), static_cast<std::uint16_t>(count), 0,
          static_cast<std::int16_t>(static_cast<int>(p) * size.height() + y), 0, kDepth,
          static_cast<std::uint32_t>(row_bytes * count), rows.data()));
    }
  }
  bool refused = false;
  // The loop goes on after a failure, since xcb holds the error of each checked request until it
  // is claimed.
  for (std::size_t c = 0; c < cookies.size(); ++c) {
    xcb_generic_error_t* error = xcb_request_check(connection, cookies[c]);
    if (!error) continue;
    std::free(error);
    refused = true;
    // What was not made is not freed.
    if (c == 0) made->pixmap_ = 0;
    // The context is created on the pixmap, so when the pixmap fails this one fails too and both
    // ids end up 0.
    if (c == 1) made->gc_ = 0;
  }
  if (refused) return nullptr;
  return made;
}

ServerPictures::~ServerPictures() {
  // On a broken connection nothing can be sent; the server releases a client's resources itself
  // when the connection ends.
  if (xcb_connection_has_error(connection_)) return;
  if (gc_) xcb_free_gc(connection_, gc_);
  if (pixmap_) xcb_free_pixmap(connection_, pixmap_);
}

// `part` must lie inside the picture, as nothing clips it: with height 50, picture 3 and a part at
// y 10, copying starts at row 160, and a part reaching past row 50 would take in the next picture.
void ServerPictures::Copy(int picture, const QRect& part, QPoint to) {
  const QRect from = Numbers().Part(picture, part);
  xcb_copy_area(connection_, pixmap_, window_, gc_, static_cast<std::int16_t>(from.x()),
                static_cast<std::int16_t>(from.y()), static_cast<std::int16_t>(to.x()),
                static_cast<std::int16_t>(to.y()), static_cast<std::uint16_t>(from.width()),
                static_cast<std::uint16_t>(from.height()));
}

// Without a flush, queued copies may sit in xcb's buffer and not show until something else sends
// it.
void ServerPictures::Flush() { xcb_flush(connection_); }

}  // namespace pendulix
