/*
 * Finds the handler in the object's Qt meta-object by its signature, "PSHNEXT" as "PSHNEXT()", and
 * runs it directly, so it has finished when the call returns.
 */
#include "ui/owner_call.h"

#include <QByteArray>
#include <QMetaObject>

namespace ui {

bool implements(const QObject* object, const char* method) {
  if (!object) return false;
  const QByteArray signature = QByteArray(method) + "()";
  return object->metaObject()->indexOfMethod(signature.constData()) >= 0;
}

bool callIfImplemented(QObject* object, const char* method) {
  if (!implements(object, method)) return false;
  return QMetaObject::invokeMethod(object, method, Qt::DirectConnection);
}

}  // namespace ui
