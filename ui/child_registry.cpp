/*
 * Keeps weak pointers to child windows in registration order, one entry per window. Registering
 * and unregistering sweep out the entries of deleted windows; the const lookups cannot, so they
 * step over null entries instead.
 */
#include "ui/child_registry.h"

#include <algorithm>

namespace ui {

void ChildRegistry::prune() {
  std::erase_if(m_children, [](const QPointer<QWidget>& child) { return child.isNull(); });
}

void ChildRegistry::REGISTERCHILD(QWidget* child) {
  prune();
  if (!child) return;
  if (std::any_of(m_children.begin(), m_children.end(), [&](const auto& c) { return c == child; })) return;
  m_children.emplace_back(child);
}

void ChildRegistry::UNREGISTERCHILD(QWidget* child) {
  auto it = std::find_if(m_children.begin(), m_children.end(), [&](const auto& c) { return c == child; });
  if (it != m_children.end()) m_children.erase(it);
  prune();
}

bool ChildRegistry::GETCHILD(const QString& name) const { return !childrenNamed(name).empty(); }

std::vector<QWidget*> ChildRegistry::childrenNamed(const QString& name) const {
  std::vector<QWidget*> found;
  for (const auto& child : m_children) {
    if (child && child->objectName().compare(name, Qt::CaseInsensitive) == 0) found.push_back(child);
  }
  return found;
}

std::vector<QWidget*> ChildRegistry::registeredChildren() const {
  std::vector<QWidget*> alive;
  for (const auto& child : m_children) {
    if (child) alive.push_back(child);
  }
  return alive;
}

// Walks a list of names taken beforehand, because a called child may unregister and so change
// m_children, which would invalidate an iterator kept across the call.
void ChildRegistry::SENDTOCHILDREN(const char* method) {
  QStringList names;
  for (QWidget* child : registeredChildren()) names << child->objectName();
  for (const QString& name : names) {
    auto it = std::find_if(m_children.begin(), m_children.end(),
                           [&](const auto& c) { return c && c->objectName() == name; });
    if (it == m_children.end()) continue;
    // Copied out of the list: the call may erase the entry that the iterator points to.
    QPointer<QWidget> child = *it;
    callIfPresent(child.data(), method);
  }
}

}  // namespace ui

