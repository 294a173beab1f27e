// Finding a window's control by its object name in window tests; a missing one fails the test.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QWidget>

namespace testing_support {

template <class T = QWidget>
T* control(const QWidget& w, const char* name) {
  T* found = w.findChild<T*>(QString::fromLatin1(name));
  EXPECT_NE(found, nullptr) << name;
  return found;
}

}  // namespace testing_support
