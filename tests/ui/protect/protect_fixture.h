#pragma once

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "protect/password_hash.h"
#include "protect/protection_row.h"
#include "support/core_fixture.h"

namespace pendulix::testing {

inline QString HashOf(QString password) { return HashPassword(TypedSecret(password)); }

inline bool Verifies(const QString& hash, QString typed) {
  TypedSecret secret(typed);
  return VerifyPassword(hash, secret);
}

// The core world with the default protection row.
class ProtectFixture : public CoreFixture {
 protected:
  ProtectFixture() { context.protection = DefaultProtectionRow(); }

  QString Status() const { return host.status.isEmpty() ? QString() : host.status.last(); }

  // Shows a dialog without waiting for it, as exec() would, and makes it the active window.
  static void Open(QDialog& dialog) {
    dialog.open();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  }
  template <typename T>
  static T* Child(const QWidget& parent, const char* name) {
    T* child = parent.findChild<T*>(QLatin1String(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
  }

  TestClock& clock = clock_;
  TestHost& host = host_;
  Context& context = context_;
};

}  // namespace pendulix::testing
