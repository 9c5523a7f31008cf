#pragma once

#include <QDialog>
#include <memory>

#include "ui/editors/multi_editor_rules.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollBar;

namespace pendulix {

class Context;
class FormHelp;

inline const QString kMultiEditorName = QStringLiteral("frmMacro");

// The multi-list editor (`frmMacro`): a Multi's description, its question, its start and cancel
// conditions and its ordered members. The controls write their slots of the edit buffer as they
// change; the member list is written into the buffer only by OK, in the list's order, as the
// multi-list run reads it. Members whose row is gone are shown as missing and kept until the
// user removes them.
class MultiEditor : public QDialog {
  Q_OBJECT

 public:
  MultiEditor(Context& context, QWidget* parent = nullptr);

  // OK: the member list into the buffer, then close.
  void accept() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The controls of one condition.
  struct Side {
    ConditionSide side;
    ConditionKind kind = ConditionKind::kWindowExists;
    QString switch_caption;  // "Only run if:" or "Cancel if:"
    QCheckBox* on = nullptr;
    QComboBox* kinds = nullptr;
    QLabel* value_label = nullptr;
    QLineEdit* value = nullptr;
    QLabel* text_label = nullptr;
    QLineEdit* text = nullptr;
    QComboBox* compare = nullptr;
    QScrollBar* amount = nullptr;
  };

  void BuildSide(Side& side, const QString& on_caption, const QString& kinds_name,
                 const QString& value_name, int index);
  void ConnectSide(Side& side);
  void ChangeKind(Side& side, int position);
  void ValueEdited(Side& side, const QString& text);
  void AmountScrolled(Side& side, int value);
  void PickValue(Side& side);
  void ShowKindHelp(const Side& side);
  void ShowValueHelp(const Side& side);
  void AddMember();
  void DeleteMember();
  void ShowMemberSummary();
  Side* SideOf(QObject* control);

  Context& context_;
  FormHelp* help_ = nullptr;
  Side start_{ConditionSide::kStart};
  Side cancel_{ConditionSide::kCancel};
  bool changing_ = false;  // a value box being set by the editor, not typed
  QLineEdit* description_ = nullptr;
  QCheckBox* ask_ = nullptr;
  QListWidget* members_ = nullptr;
  QLabel* summary_ = nullptr;
  QPushButton* add_ = nullptr;
  QPushButton* delete_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_button_ = nullptr;
};

// The multi-list editor's factory for the editor opener.
std::unique_ptr<QDialog> MakeMultiEditor(Context& context, QWidget* parent);

}  // namespace pendulix
