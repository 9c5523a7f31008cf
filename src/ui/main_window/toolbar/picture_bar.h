#pragma once

#include <QAbstractButton>
#include <QIcon>
#include <QList>
#include <QWidget>
#include <functional>

namespace pendulix {

// One picture of the toolbar: shows an icon and runs its command on a click while the command
// is allowed. It takes no keyboard focus (its commands are all on the menus too) but is a
// button to a screen reader, named by its command.
class ToolbarPicture final : public QAbstractButton {
  Q_OBJECT

 public:
  ToolbarPicture(const QIcon& icon, const QString& name, QWidget* parent = nullptr);

  // Asked at every press and click; while it answers false the picture does nothing at all.
  void SetAllowed(std::function<bool()> allowed) { allowed_ = std::move(allowed); }
  bool Allowed() const { return !allowed_ || allowed_(); }
  // Pressed (and allowed): its frame is drawn sunken.
  bool Sunken() const { return sunken_; }

  QSize sizeHint() const override;

 Q_SIGNALS:
  // A click while allowed.
  void Triggered();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void SetSunken(bool sunken);

  std::function<bool()> allowed_;
  bool sunken_ = false;
};

// The row of pictures, each with a 3-D frame (2 pixels wide, 1 pixel outside it), raised, or
// sunken while it is pressed.
class PictureBar final : public QWidget {
  Q_OBJECT

 public:
  explicit PictureBar(QWidget* parent = nullptr);

  // Adds a picture at the right; `theme_name` is the freedesktop icon name, and the program's
  // own picture of that name stands in where the desktop's theme has none.
  ToolbarPicture* AddPicture(const QString& theme_name, const QString& name,
                             const char* object_name);
  const QList<ToolbarPicture*>& Pictures() const { return pictures_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QList<ToolbarPicture*> pictures_;
};

// The icon of a freedesktop name from the desktop's theme, else the program's own.
QIcon ToolbarIcon(const QString& theme_name);

}  // namespace pendulix
