#include "ui/protect/password_box.h"

#include <QLineEdit>
#include <QProxyStyle>

namespace pendulix {
namespace {

// The character a password box shows for each typed one.
constexpr char16_t kMaskCharacter = u'-';

class DashMaskStyle final : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* data) const override {
    if (hint == SH_LineEdit_PasswordCharacter) return kMaskCharacter;
    if (hint == SH_LineEdit_PasswordMaskDelay) return 0;  // never show the last character
    return QProxyStyle::styleHint(hint, option, widget, data);
  }
};

}  // namespace

QLineEdit* MakePasswordBox(QWidget* parent) {
  auto* box = new QLineEdit(parent);
  auto* style = new DashMaskStyle;
  style->setParent(box);
  box->setStyle(style);
  box->setEchoMode(QLineEdit::Password);
  box->setContextMenuPolicy(Qt::NoContextMenu);
  box->setDragEnabled(false);
  return box;
}

}  // namespace pendulix
