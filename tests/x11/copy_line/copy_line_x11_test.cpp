// A connection of its own that writes copies of the server's pictures straight onto its socket:
// once settled, what it copied is on the window as another connection reads it, an error the
// server sends back on the way (a window gone since) does not end the wait, and it opens only
// where it sees the window the program's connection sees.
#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "desktop/x11/copy_line.h"
#include "desktop/x11/server_pictures.h"

namespace pendulix::testing {
namespace {

constexpr int kSide = 8;
constexpr std::uint32_t kRed = 0xff0000;
constexpr std::uint32_t kBlue = 0x0000ff;

template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

// A window of its own on a connection of the test's (standing for the program's), shown at once
// (no window manager between), with two pictures the server keeps: red and blue squares.
class Shown {
 public:
  Shown() : connection_(xcb_connect(nullptr, nullptr)) {
    window_ = MakeWindow();
    std::vector<std::uint32_t> red(kSide * kSide, kRed), blue(kSide * kSide, kBlue);
    pictures_ = ServerPictures::Make(connection_, window_, QSize(kSide, kSide),
                                     {reinterpret_cast<const unsigned char*>(red.data()),
                                      reinterpret_cast<const unsigned char*>(blue.data())},
                                     kSide * 4);
  }
  ~Shown() {
    pictures_.reset();
    xcb_disconnect(connection_);
  }

  std::uint32_t MakeWindow() {
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    const std::uint32_t window = xcb_generate_id(connection_);
    const std::array<std::uint32_t, 2> values = {screen->white_pixel, 1};
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window, screen->root, 10, 10, 64, 32, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                      XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values.data());
    xcb_map_window(connection_, window);
    Sync();
    return window;
  }

  void Sync() {
    std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
  }

  // The window's pixel at `x`, `y`, as this connection reads it.
  std::uint32_t Pixel(int x, int y) {
    const ReplyPtr<xcb_get_image_reply_t> image(
        xcb_get_image_reply(
            connection_,
            xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, window_,
                          static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 1, 1, ~0u),
            nullptr),
        &std::free);
    if (!image || xcb_get_image_data_length(image.get()) < 4) return 0xdeadbeef;
    std::uint32_t pixel = 0;
    std::memcpy(&pixel, xcb_get_image_data(image.get()), sizeof pixel);
    return pixel & 0xffffff;
  }

  xcb_connection_t* connection_;
  std::uint32_t window_ = 0;
  std::unique_ptr<ServerPictures> pictures_;
};

const QRect kWhole(0, 0, kSide, kSide);

TEST(CopyLineX11, WhatItCopiedIsOnTheWindowOnceSettled) {
  Shown shown;
  ASSERT_TRUE(shown.pictures_);
  const std::unique_ptr<CopyLine> line = CopyLine::Open(shown.connection_, shown.window_);
  ASSERT_TRUE(line);
  EXPECT_TRUE(line->Settle());  // nothing written yet

  const ServerPictures::Ids ids = shown.pictures_->Numbers();
  line->Copy(ids, 1, kWhole, QPoint(4, 4));
  line->Copy(ids, 0, QRect(2, 2, 4, 4), QPoint(30, 4));
  ASSERT_TRUE(line->Send());
  ASSERT_TRUE(line->Settle());
  EXPECT_EQ(shown.Pixel(4, 4), kBlue);
  EXPECT_EQ(shown.Pixel(11, 11), kBlue);
  EXPECT_EQ(shown.Pixel(12, 12), 0xffffffu);
  EXPECT_EQ(shown.Pixel(30, 4), kRed);
  EXPECT_EQ(shown.Pixel(33, 7), kRed);
  EXPECT_EQ(shown.Pixel(34, 8), 0xffffffu);

  // Once more, over what it drew: the second draw of a line is as good as the first.
  line->Copy(ids, 0, kWhole, QPoint(4, 4));
  ASSERT_TRUE(line->Send());
  ASSERT_TRUE(line->Settle());
  EXPECT_EQ(shown.Pixel(8, 8), kRed);
  EXPECT_FALSE(line->Broken());
}

TEST(CopyLineX11, AnErrorSentBackDoesNotEndTheWait) {
  Shown shown;
  ASSERT_TRUE(shown.pictures_);
  const std::unique_ptr<CopyLine> line = CopyLine::Open(shown.connection_, shown.window_);
  ASSERT_TRUE(line);
  // A window gone since the copy was asked for: the server answers with an error first.
  const std::uint32_t gone = shown.MakeWindow();
  xcb_destroy_window(shown.connection_, gone);
  shown.Sync();
  ServerPictures::Ids ids = shown.pictures_->Numbers();
  ids.window = gone;
  line->Copy(ids, 1, kWhole, QPoint(0, 0));
  line->Copy(ids, 1, kWhole, QPoint(8, 0));
  ASSERT_TRUE(line->Send());
  EXPECT_TRUE(line->Settle());
  EXPECT_FALSE(line->Broken());
  // And the line goes on.
  line->Copy(shown.pictures_->Numbers(), 1, kWhole, QPoint(40, 10));
  ASSERT_TRUE(line->Send());
  ASSERT_TRUE(line->Settle());
  EXPECT_EQ(shown.Pixel(44, 14), kBlue);
}

TEST(CopyLineX11, OpensOnlyWhereItSeesTheWindowTheProgramSees) {
  Shown shown;
  EXPECT_TRUE(CopyLine::Open(shown.connection_, shown.window_));
  EXPECT_FALSE(CopyLine::Open(nullptr, shown.window_));
  EXPECT_FALSE(CopyLine::Open(shown.connection_, 0));
  const std::uint32_t gone = shown.MakeWindow();
  xcb_destroy_window(shown.connection_, gone);
  shown.Sync();
  EXPECT_FALSE(CopyLine::Open(shown.connection_, gone));
}

}  // namespace
}  // namespace pendulix::testing
