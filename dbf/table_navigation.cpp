// Moving the record pointer of a Table, in natural order or through the controlling order, and seeking.
#include "dbf/table.h"

#include "dbf/ascii.h"
#include "dbf/field_codec.h"
#include "platform/codepage.h"

namespace dbf {

Status Table::goTo(uint32_t recno) {
  if (Status s = checkOpen(); !s) return s;
  if (Status s = settle(); !s) return s;
  m_bof = false;
  m_orderPositioned = false;
  if (recno == 0 || recno > m_count) {
    if (Status s = refreshCount(); !s) return s;
  }
  if (recno == 0 || recno > m_count) {
    setEof();
    return Status::ok();
  }
  return load(recno);
}

Status Table::naturalTop() {
  for (uint32_t r = 1; r <= m_count; ++r) {
    if (Status s = load(r, true); !s) return s;
    if (visible(m_image)) return Status::ok();
  }
  setEof();
  m_bof = true;
  return Status::ok();
}

Status Table::goTop() {
  if (Status s = checkOpen(); !s) return s;
  if (Status s = settle(); !s) return s;
  m_bof = false;
  m_cacheCount = 0;
  if (IndexFile* order = controlling()) {
    uint32_t recno = 0;
    if (Status s = order->first(recno); !s) return s;
    m_orderPositioned = true;
    if (Status s = orderToVisible(recno, true); !s) return s;
    if (m_eof) m_bof = true;
    return Status::ok();
  }
  return naturalTop();
}

Status Table::goBottom() {
  if (Status s = checkOpen(); !s) return s;
  if (Status s = settle(); !s) return s;
  if (Status s = refreshCount(); !s) return s;
  m_bof = false;
  m_cacheCount = 0;
  if (IndexFile* order = controlling()) {
    uint32_t recno = 0;
    if (Status s = order->last(recno); !s) return s;
    m_orderPositioned = true;
    if (Status s = orderToVisible(recno, false); !s) return s;
    if (m_eof) m_bof = true;
    return Status::ok();
  }
  for (uint32_t r = m_count; r >= 1; --r) {
    if (Status s = load(r); !s) return s;
    if (visible(m_image)) return Status::ok();
  }
  setEof();
  m_bof = true;
  return Status::ok();
}

Status Table::skip(int64_t n) {
  if (Status s = checkOpen(); !s) return s;
  if (Status s = settle(); !s) return s;
  m_bof = false;
  if (n == 0) {
    if (!m_eof) return load(m_recno);
    return Status::ok();
  }
  return controlling() ? skipOrdered(n) : skipNatural(n);
}

Status Table::skipNatural(int64_t n) {
  if (n > 0) {
    for (int64_t step = 0; step < n && !m_eof; ++step) {
      uint32_t r = m_recno + 1;
      for (; r <= m_count; ++r) {
        if (Status s = load(r, true); !s) return s;
        if (visible(m_image)) break;
      }
      if (r > m_count) setEof();
    }
    return Status::ok();
  }
  for (int64_t step = 0; step < -n; ++step) {
    uint32_t r = m_eof ? m_count : m_recno - 1;
    bool found = false;
    for (; r >= 1; --r) {
      if (Status s = load(r); !s) return s;
      if (visible(m_image)) {
        found = true;
        break;
      }
    }
    if (!found) {
      // Before the first record: stay on the first visible one.
      if (Status s = naturalTop(); !s) return s;
      m_bof = true;
      return Status::ok();
    }
  }
  return Status::ok();
}

Status Table::positionOrder() {
  if (m_orderPositioned) return Status::ok();
  IndexFile* order = controlling();
  if (Status s = order->positionAt(m_recno, m_image); !s) return s;
  m_orderPositioned = true;
  return Status::ok();
}

Status Table::orderToVisible(uint32_t recno, bool forward) {
  IndexFile* order = controlling();
  while (recno != 0) {
    if (recno > m_count) {
      if (Status s = refreshCount(); !s) return s;
    }
    // The keys of records being appended come before the count that makes the records visible.
    if (recno <= m_count) {
      if (Status s = load(recno); !s) return s;
      if (visible(m_image)) return Status::ok();
    }
    if (Status s = forward ? order->next(recno) : order->prev(recno); !s) return s;
  }
  setEof();
  return Status::ok();
}

Status Table::skipOrdered(int64_t n) {
  IndexFile* order = controlling();
  if (n > 0) {
    if (m_eof) return Status::ok();
    for (int64_t step = 0; step < n && !m_eof; ++step) {
      if (Status s = positionOrder(); !s) return s;
      uint32_t recno = 0;
      if (Status s = order->next(recno); !s) return s;
      if (Status s = orderToVisible(recno, true); !s) return s;
    }
    return Status::ok();
  }
  for (int64_t step = 0; step < -n; ++step) {
    uint32_t recno = 0;
    if (m_eof) {
      if (Status s = order->last(recno); !s) return s;
    } else {
      if (Status s = positionOrder(); !s) return s;
      if (Status s = order->prev(recno); !s) return s;
    }
    m_orderPositioned = true;
    if (Status s = orderToVisible(recno, false); !s) return s;
    if (m_eof) {
      // Before the first record: stay on the first visible one.
      if (Status s = goTop(); !s) return s;
      m_bof = true;
      return Status::ok();
    }
  }
  return Status::ok();
}

// --- Orders --------------------------------------------------------------------------------------------

std::size_t Table::addOrder(std::unique_ptr<IndexFile> index) {
  // The held orders are ended (and written) first, so that all of them are begun together again.
  releaseOrders();
  // No one else can open an exclusive table: its orders keep their shared lock while they are open (a read
  // scope), so a seek takes no lock of its own. Without the lock each operation locks for itself.
  if (m_options.exclusive) index->beginRead();
  // Collected appends were told to the orders there were; the new one learns of them now. A failure leaves its
  // "being changed" mark, so it is rebuilt.
  const auto collected = static_cast<uint32_t>(m_batch.size() / m_recordLength);
  if (m_options.exclusive && collected > 0 && index->beginChanges()) {
    Status status;
    for (uint32_t i = 0; i < collected && status; ++i) {
      status = index->recordAppended(m_diskCount + 1 + i,
                                     std::string_view(m_batch).substr(std::size_t(i) * m_recordLength, m_recordLength));
    }
    index->endChanges(status.isOk());
  }
  m_orders.push_back(std::move(index));
  return m_orders.size();
}

IndexFile* Table::orderFile(std::size_t n) const {
  if (n == 0 || n > m_orders.size()) return nullptr;
  return m_orders[n - 1].get();
}

Status Table::setOrder(std::size_t n) {
  if (Status s = checkOpen(); !s) return s;
  if (n > m_orders.size()) return Status::error(StatusKind::Invalid, m_path.string(), "no order " + std::to_string(n));
  if (Status s = settle(); !s) return s;
  m_order = n;
  m_orderPositioned = false;
  if (m_readScopes > 0) scopeControllingOrder();
  return Status::ok();
}

Status Table::setOrder(std::string_view tagName) {
  for (std::size_t i = 0; i < m_orders.size(); ++i) {
    if (equalNoCase(m_orders[i]->tagName(), tagName)) return setOrder(i + 1);
  }
  return Status::error(StatusKind::Invalid, m_path.string(), "no order " + std::string(tagName));
}

void Table::clearOrders() {
  flush();
  releaseOrders();
  m_orders.clear();
  m_order = 0;
  m_scopedOrders.clear();
  m_orderPositioned = false;
}

Status Table::seek(std::string_view key, SeekMode mode, bool& found) {
  found = false;
  if (Status s = checkOpen(); !s) return s;
  IndexFile* order = controlling();
  if (!order) return Status::error(StatusKind::Invalid, m_path.string(), "seek without a controlling order");
  if (Status s = settle(); !s) return s;
  m_bof = false;
  std::string encoded;
  const std::string_view raw = printableAscii(key) ? key : (encoded = platform::fromUtf8(key, m_options.codePage));
  uint32_t recno = 0;
  bool hit = false;
  if (Status s = order->seek(raw, mode, recno, hit); !s) return s;
  m_orderPositioned = true;
  for (;;) {
    if (Status s = orderToVisible(recno, true); !s) return s;
    if (m_eof) return Status::ok();
    // The record reached may lie behind hidden ones; it matches only when its own key does.
    found = keyMatches(order->keyOf(m_image), raw, mode);
    // An entry that matches on a record that does not: another program changed the record's key and has not
    // yet taken the entry out. A later entry may be the one.
    if (found || m_options.exclusive || !keyMatches(order->currentKey(), raw, mode)) break;
    if (Status s = order->next(recno); !s) return s;
  }
  if (!found && mode != SeekMode::Soft) setEof();
  return Status::ok();
}

bool Table::keyMatches(std::string_view key, std::string_view sought, SeekMode mode) {
  if (mode != SeekMode::Exact) return key.substr(0, sought.size()) == sought;
  if (sought.size() > key.size()) return false;
  return key.substr(0, sought.size()) == sought &&
         key.find_first_not_of(' ', sought.size()) == std::string_view::npos;
}

}  // namespace dbf
