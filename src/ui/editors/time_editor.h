#pragma once

#include <QDialog>
#include <QString>
#include <initializer_list>
#include <memory>
#include <set>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace pendulix {

class Context;

// The time editor (`frmTime`): when an item runs. It reads the edit buffer when it is made,
// keeps each schedule mode's repetition apart, checks typed values as their fields lose the
// focus, and on OK writes slots 5 to 25 of the edit buffer (both rules, whatever the mode)
// before it accepts. The opener sets its caption, "When to run this " and the type.
class TimeEditor : public QDialog {
  Q_OBJECT

 public:
  TimeEditor(Context& context, QWidget* parent = nullptr);

  void accept() override;

  // The two double clicks and Ctrl+N, for the keyboard and for tests.
  void SetToday();
  void SetNow();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  enum class Field { kHour, kMinute, kSecond, kDate, kCount, kInterval };

  void BuildControls();
  void MakeControls();
  QWidget* RowOf(std::initializer_list<QWidget*> widgets, bool stretch);
  void LayOut();
  void NameFields();
  void ConnectFields();
  void BuildHelp();
  void Load();
  void ApplyMode(const QString& mode);
  void ShowRepetition();
  // Checks a typed field; on a rejected value tells the user, puts the field back and gives it
  // the focus again. True when the value was accepted (and stored).
  bool Validate(Field field);
  // The checks of Validate by kind of field: the message that rejects the value, or nothing.
  QString ValidateTimePart(Field field);
  QString ValidateDate();
  QString ValidateRepetition(Field field);
  bool ValidateEdited();
  void SelectTimeEntry(QComboBox* list, int slot, const QString& value);
  QString& CurrentRepetition();
  QWidget* FieldWidget(Field field) const;

  Context& context_;
  QString date_text_;
  QString date_repetition_;
  QString day_code_;
  QString day_repetition_;
  QString mode_;
  bool validating_ = false;
  // While the editor itself shows a value: its texts' changes are no edits then.
  bool showing_ = false;
  // Fields whose text the user changed since it was last checked.
  std::set<Field> edited_;

  QWidget* day_fields_ = nullptr;
  QWidget* time_fields_ = nullptr;
  QWidget* count_fields_ = nullptr;
  QWidget* every_fields_ = nullptr;
  QLabel* mode_label_ = nullptr;
  QComboBox* mode_list_ = nullptr;
  QLabel* day_label_ = nullptr;
  QComboBox* day_list_ = nullptr;
  QLineEdit* date_box_ = nullptr;
  QLabel* time_label_ = nullptr;
  QComboBox* hour_ = nullptr;
  QComboBox* minute_ = nullptr;
  QComboBox* second_ = nullptr;
  QLabel* max_label_ = nullptr;
  QLabel* max_unit_label_ = nullptr;
  QComboBox* max_list_ = nullptr;
  QCheckBox* repeat_ = nullptr;
  QLineEdit* count_ = nullptr;
  QLabel* times_label_ = nullptr;
  QLabel* every_label_ = nullptr;
  QLineEdit* interval_ = nullptr;
  QComboBox* unit_list_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

// The factory the editor opener registers.
std::unique_ptr<QDialog> MakeTimeEditor(Context& context, QWidget* parent);

}  // namespace pendulix
