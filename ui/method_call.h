// Calling a window's operation by its name, only when the window has it: the owner or child may be of
// several classes, and each declares the operations it answers as slots or Q_INVOKABLE methods
// (PSHCANCEL, PUSHSUCH, UPDATE, KALKUPDATE ...). The argument types must be known to Qt's meta-type
// system (bool, int, double, QString, QVariant ...). GUI thread only; the call is direct.
#pragma once

#include <QByteArray>
#include <QMetaObject>
#include <QMetaType>
#include <QObject>
#include <type_traits>

namespace ui {

// The normalised signature "NAME(type,type)" of an operation taking Args.
template <class... Args>
QByteArray methodSignature(const char* method) {
  QByteArray signature(method);
  signature += '(';
  bool first = true;
  ((signature += first ? "" : ",", signature += QMetaType::fromType<std::decay_t<Args>>().name(), first = false),
   ...);
  signature += ')';
  return QMetaObject::normalizedSignature(signature.constData());
}

// TRUE when target has the operation method taking exactly Args.
template <class... Args>
bool hasMethod(const QObject* target, const char* method) {
  return target && target->metaObject()->indexOfMethod(methodSignature<Args...>(method).constData()) >= 0;
}

// Calls target's operation method with args when it has it; FALSE (and nothing called) otherwise.
template <class... Args>
bool callIfPresent(QObject* target, const char* method, const Args&... args) {
  if (!hasMethod<Args...>(target, method)) return false;
  return QMetaObject::invokeMethod(
      target, method, Qt::DirectConnection,
      QArgument<std::decay_t<Args>>(QMetaType::fromType<std::decay_t<Args>>().name(), args)...);
}

}  // namespace ui
