#include "ui/forms/accessible_combo_box.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>

namespace pendulix {
namespace {

// A drop-down list as a screen reader sees it: a combo box named by its accessible name (else
// its buddy label, as Qt names other fields), whose value is the entry shown; its children are
// the list of entries and, where one can type, the typing box.
class NamedComboBox final : public QAccessibleWidget {
 public:
  explicit NamedComboBox(QComboBox* list) : QAccessibleWidget(list, QAccessible::ComboBox) {}

  QString text(QAccessible::Text t) const override {
    switch (t) {
      case QAccessible::Name:
        // The base names a widget by its accessible name, else by the label it is the buddy of.
        return QAccessibleWidget::text(t);
      case QAccessible::Value:
        return List()->isEditable() && List()->lineEdit() ? List()->lineEdit()->text()
                                                          : List()->currentText();
      default:
        return QAccessibleWidget::text(t);
    }
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.expandable = true;
    s.expanded = List()->view()->isVisible();
    s.editable = List()->isEditable();
    return s;
  }

  int childCount() const override { return TypingBox() ? 2 : 1; }

  QAccessibleInterface* child(int index) const override {
    if (index == 0) return QAccessible::queryAccessibleInterface(List()->view());
    if (index == 1 && TypingBox()) return QAccessible::queryAccessibleInterface(TypingBox());
    return nullptr;
  }

  int indexOfChild(const QAccessibleInterface* child) const override {
    if (child == nullptr) return -1;
    if (child->object() == List()->view()) return 0;
    if (TypingBox() && child->object() == TypingBox()) return 1;
    return -1;
  }

  QStringList actionNames() const override {
    return {QAccessibleActionInterface::showMenuAction(), QAccessibleActionInterface::pressAction(),
            QAccessibleActionInterface::setFocusAction()};
  }

  void doAction(const QString& action) override {
    if (action == QAccessibleActionInterface::showMenuAction() ||
        action == QAccessibleActionInterface::pressAction()) {
      if (List()->view()->isVisible()) {
        List()->hidePopup();
      } else {
        List()->showPopup();
      }
      return;
    }
    QAccessibleWidget::doAction(action);
  }

  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  QComboBox* List() const { return static_cast<QComboBox*>(widget()); }
  QLineEdit* TypingBox() const { return List()->isEditable() ? List()->lineEdit() : nullptr; }
};

QAccessibleInterface* MakeNamedComboBox(const QString& class_name, QObject* object) {
  Q_UNUSED(class_name);
  // Only the plain QComboBox and ours: a subclass with an interface of its own keeps it.
  auto* list = qobject_cast<QComboBox*>(object);
  if (list == nullptr || !object->isWidgetType()) return nullptr;
  return new NamedComboBox(list);
}

}  // namespace

void UseNamedComboBoxes() {
  static const bool installed = [] {
    // Factories installed later are asked first, so this one comes before Qt's own.
    QAccessible::installFactory(&MakeNamedComboBox);
    return true;
  }();
  Q_UNUSED(installed);
}

}  // namespace pendulix
